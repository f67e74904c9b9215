// The game started headless for whole-frame benchmarks, as start-up leaves it,
// and what the benchmarks of played games share.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <vector>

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

// Loads the snapshot untimed, then runs this many frames as the game plays
// them; with outOfReach, as the runner plays them with --invincible (which
// acts before each frame).
void RunFramesFrom(benchmark::State& state, const std::vector<uint8_t>& blob, int frames,
                   bool outOfReach);
