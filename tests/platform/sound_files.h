// Small sound and music files written by the tests themselves.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// A 16-bit mono PCM WAV of a square wave, `samples` long at 22050 Hz.
inline void WriteWav(const std::string& path, int samples)
{
    auto put = [](std::vector<uint8_t>& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    std::vector<uint8_t> out;
    uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, 1, 2); // mono
    put(out, 22050, 4);
    put(out, 22050 * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(out, dataBytes, 4);
    for (int i = 0; i < samples; ++i) {
        put(out, (i / 50) % 2 ? 0x2000 : 0xE000, 2);
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// A one-track MIDI file holding a single note of about two seconds.
inline void WriteMidi(const std::string& path)
{
    const uint8_t bytes[] = {
        'M',  'T',  'h',  'd',  0, 0, 0, 6,  0, 0, 0, 1, 0, 96, // format 0, 96 ticks a beat
        'M',  'T',  'r',  'k',  0, 0, 0, 13,                    //
        0x00, 0x90, 60,   100,                                  // note on
        0x83, 0x60, 0x80, 60,   0,                              // 480 ticks later, note off
        0x00, 0xFF, 0x2F, 0x00,                                 // end of track
    };
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}
