// The replay suite's fixtures: a recorded game (an input script and a seed)
// and the state it must reach, frame by frame. In the fixtures' folder
// (tests/replays), NAME.pad is the input script in the runner's format and
// NAME.states is what the game reached, little-endian:
//   "shmupfix", version u32, seed u32, last frame u32, full-record interval u32
//   the keys of the words the full records name: varint count, u64 each
//   the texts of the sound and music calls: varint count, varint length and bytes each
//   the state hash (state_words.h) of every frame from 0 (the end of start-up), u64 each
//   every frame's sound and music calls: varint count, varint text numbers
//   the full records, at frame 0, every interval and at the last frame:
//     varint count of the words changed since the previous full record,
//     each a varint step in key number and a zigzag varint value (0: now zero)
// Hashes catch the first frame that differs; the next full record names the
// words that differ there. NAME.score.dat and NAME.replay.dat, when present,
// are the save files the game starts with; without them it starts with none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct FixtureWord {
    uint64_t key;
    uint64_t value;
};

// The words that are not zero after a frame, in key order of the recording build.
struct FixtureRecord {
    int frame = 0;
    std::vector<FixtureWord> words;
};

struct ReplayFixture {
    std::string name;
    uint32_t seed = 5489;
    int lastFrame = 0;
    int recordEvery = 60;
    std::vector<int32_t> padWords;
    std::map<std::string, std::string> saveFiles; // "score.dat" and its bytes, ...
    std::vector<uint64_t> hashes;                 // frames 0..lastFrame
    std::vector<std::vector<std::string>> sounds; // frames 0..lastFrame
    std::vector<FixtureRecord> records;
};

// The fixtures in the folder (those with a .states file), by name.
std::vector<std::string> FixtureNames(const std::filesystem::path& folder);

// Reads NAME.pad, NAME.states and the save files; false with the reason otherwise.
bool LoadFixture(const std::filesystem::path& folder, const std::string& name,
                 ReplayFixture& fixture, std::string& error);
// Writes NAME.states (not the script).
bool SaveFixtureStates(const std::filesystem::path& folder, const ReplayFixture& fixture,
                       std::string& error);

// Plays the fixture's game from start-up to its last frame in a fresh folder
// linked to the asset pack and records what it reaches; false when the game
// cannot run.
bool RecordFixture(ReplayFixture& fixture, const std::filesystem::path& assetDir,
                   std::string& error);

struct ReplayCheck {
    bool ran = false;    // the game ran (false: error holds why)
    int framesRun = 0;   // frames compared
    int firstFrame = -1; // the first frame that differs; -1: none
    std::string report;  // the frame and what differs there, words by name
};

// Plays the fixture's game up to frameLimit (or its last frame) and compares
// every frame; after a difference it runs on to the next full record and
// names the words that differ there.
ReplayCheck CheckFixture(const ReplayFixture& fixture, const std::filesystem::path& assetDir,
                         int frameLimit);

// What a new recording of a fixture changed: the frames whose state or
// sounds differ and, at the full records after the first change, the words.
// Empty when nothing changed.
std::string DescribeChanges(const ReplayFixture& before, const ReplayFixture& after);
