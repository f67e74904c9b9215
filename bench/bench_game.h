// The game started headless for whole-frame benchmarks, as start-up leaves it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

// Starts the game headless in the asset folder as start-up does; false (with
// the benchmark skipped) when it cannot.
bool StartGame(benchmark::State& state, const std::filesystem::path& start);

// Ends the library, goes back to the start folder and reports the frames run
// as a rate.
void EndGame(benchmark::State& state, const std::filesystem::path& start, int64_t frames);
