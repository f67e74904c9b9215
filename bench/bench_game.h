// The game started headless for whole-frame benchmarks, as start-up leaves it,
// and what the benchmarks of played games share.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct Scenario;

// Starts the game headless in the asset folder as start-up does; false (with
// the benchmark skipped) when it cannot.
bool StartGame(benchmark::State& state, const std::filesystem::path& start);

// Ends the library, goes back to the start folder and reports the frames run
// as a rate.
void EndGame(benchmark::State& state, const std::filesystem::path& start, int64_t frames);

// A fresh working folder of links into the asset pack, for a game played at
// start-up: the game writes its save files at exit and the pack stays as
// generated.
std::filesystem::path LinkedGameFolder(const char* name);

// Slots in use that the frame moves and draws: enemies, enemy bullets,
// effects and the ship's shots.
int BusySlots();

// The frame after which the window of `window` frames with the most busy
// slots in all begins; busy[f] is frame f's count, -1 for frames that may not
// be in the window. -1 when no window fits.
int BusiestWindow(const std::vector<int>& busy, int window);

// A game played once at start-up for the benchmarks of played games: its
// input and snapshots of the end of start-up and of a boss fight.
struct PlayedGame {
    std::string error;            // empty when the game was played
    std::vector<int32_t> words;   // the pad word of every frame
    std::vector<uint8_t> startUp; // after start-up (frame 0)
    std::vector<uint8_t> fight;   // before the busiest window of the fight
    int fightFrame = 0;           // the snapshot's frame
    int window = 0;               // the frames of the fight measured from it
    bool outOfReach = false;      // played as the runner's --invincible plays
};

// Plays the scenario again, without its checks, to the frame of the fight's
// snapshot and keeps the snapshot (or the reason there is none).
void SnapshotFight(Scenario again, PlayedGame& game);

// The fight at its busiest: its window from the snapshot, again and again.
void BenchFight(benchmark::State& state, const PlayedGame& game);

// The game from the end of start-up for this many frames, again and again;
// each run must end where `reached` says.
void BenchReplay(benchmark::State& state, const PlayedGame& game, int frames,
                 const std::function<bool()>& reached);
