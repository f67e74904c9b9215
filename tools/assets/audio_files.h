// Byte-level writers for the generated sound files.
#pragma once

#include <cstdint>
#include <vector>

// A RIFF WAVE file of 16-bit mono PCM.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& pcm, int sampleRate);

// Mono PCM to a constant-bit-rate MP3 with no tags, so the bytes depend on the samples only.
std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& pcm, int sampleRate, int kbps);
