// A tune as note data: what the MIDI writer saves and the music renderer plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kTicksPerQuarter = 480;
constexpr int kDrumChannel = 9; // channel 10 as musicians count

struct ScoreNote {
    int tick;
    int length; // ticks
    uint8_t channel;
    uint8_t key;
    uint8_t velocity;
};

struct ScorePart {
    uint8_t channel;
    uint8_t program; // General MIDI, 0-based; ignored on the drum channel
    float levelDb;   // the part's level in the mix, 0 the loudest
};

struct Score {
    int bpm;
    int lengthTicks;     // where the track ends
    float gainDb = 0.0f; // the level the tune was rendered at; the MIDI file's volumes follow it
    std::vector<ScorePart> parts;
    std::vector<ScoreNote> notes;
};

inline double ScoreSeconds(const Score& score, int ticks)
{
    return ticks * 60.0 / (score.bpm * static_cast<double>(kTicksPerQuarter));
}

// A Standard MIDI File (format 0) of the score, each part's volume set so
// that it sounds through the game's sound font about as loud as the rendered part.
std::vector<uint8_t> EncodeMidi(const Score& score);
