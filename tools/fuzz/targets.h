// Fuzz targets: each takes any bytes, feeds them to one reader of outside
// data and checks what the reader promises. A broken promise aborts with a
// message; the sanitizers catch reads and writes outside memory. The same
// functions run under libFuzzer (scripts/fuzz.sh) and, over the stored
// corpus, as ordinary tests.
#pragma once

#include <cstddef>
#include <cstdint>

int FuzzScoreFile(const uint8_t* data, size_t size);
int FuzzReplayFile(const uint8_t* data, size_t size);
int FuzzSnapshot(const uint8_t* data, size_t size);
int FuzzInputScript(const uint8_t* data, size_t size);

struct FuzzTarget {
    const char* name; // also the corpus folder's name under tests/fuzz
    int (*run)(const uint8_t* data, size_t size);
};

constexpr FuzzTarget fuzzTargets[] = {
    {"score_file", FuzzScoreFile},
    {"replay_file", FuzzReplayFile},
    {"snapshot", FuzzSnapshot},
    {"input_script", FuzzInputScript},
};
