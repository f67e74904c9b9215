/*
 * Turns 16-bit mono PCM into file bytes. EncodeWav writes a 44-byte RIFF header and little-endian
 * samples by hand, using PutTag and PutLe. EncodeMp3 runs LAME once at a constant bit rate into
 * one buffer and returns an empty vector if any LAME step fails.
 */
#include "assets/audio_files.h"

#include <lame/lame.h>

#include <type_traits>

namespace {

// Writes the lowest byte first: 0x12345678 with 4 bytes gives 78 56 34 12.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Copies exactly four characters and no terminator.
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

} // namespace

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& pcm, int sampleRate)
{
    // Two bytes per sample: 22050 samples give 44100 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size counts everything after this field: 36 header bytes plus the data.
    PutLe(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, 1, 2); // mono
    PutLe(out, static_cast<uint32_t>(sampleRate), 4);
    // Byte rate for mono 16-bit is the rate × 2; then block align 2 and 16 bits per sample.
    PutLe(out, static_cast<uint32_t>(sampleRate) * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    PutTag(out, "data");
    PutLe(out, dataBytes, 4);
    for (int16_t s : pcm)
        PutLe(out, static_cast<uint16_t>(s), 2);
    return out;
}

std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& pcm, int sampleRate, int kbps)
{
    lame_global_flags* gf = lame_init();
    if (!gf)
        return {};
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, sampleRate);
    lame_set_out_samplerate(gf, sampleRate);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 7); // fast; the stand-in music does not need more
    lame_set_bWriteVbrTag(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return {};
    }
    // Sized so that the whole stream and the flush fit in one buffer.
    std::vector<uint8_t> out(pcm.size() * 5 / 4 + 7200);
    static_assert(std::is_same_v<int16_t, short>, "lame reads shorts");
    // The same samples are passed as both channel buffers.
    int written = lame_encode_buffer(gf, pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                                     out.data(), static_cast<int>(out.size()));
    if (written < 0) {
        lame_close(gf);
        return {};
    }
    // The flush writes the last frames straight after the bytes already encoded.
    int flushed =
        lame_encode_flush(gf, out.data() + written, static_cast<int>(out.size()) - written);
    lame_close(gf);
    if (flushed < 0)
        return {};
    // Trims the buffer to the bytes actually produced.
    out.resize(static_cast<size_t>(written + flushed));
    return out;
}
