// The microsecond clock, the sleep used by frame pacing and the random numbers.
#include "platform/backend.h"
#include "platform/platform.h"

#include <SDL.h>

#include <random>

namespace {

std::mt19937 generator;

} // namespace

int64_t GetMicrosecondCount(int /*useRdtsc*/)
{
    if (headlessBackend) {
        return HeadlessClockRead();
    }
    // Split so that the product cannot overflow for any counter frequency.
    uint64_t count = SDL_GetPerformanceCounter();
    uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t micros = count / frequency * 1000000 + count % frequency * 1000000 / frequency;
    return static_cast<int64_t>(micros);
}

void SleepMicroseconds(int64_t microseconds)
{
    if (headlessBackend || microseconds < 1000) {
        return;
    }
    // Whole milliseconds, rounded down: pacing then spins the rest.
    SDL_Delay(static_cast<uint32_t>(microseconds / 1000));
}

void SeedRandom(uint32_t seed)
{
    generator.seed(seed);
}

std::mt19937& RandomGenerator()
{
    return generator;
}

// Scales the generator's 32-bit output to 0..n by a fixed multiply and shift,
// the same on every compiler. A negative n gives 0 without drawing a number.
int GetRandomUpTo(int n)
{
    if (n < 0) {
        return 0;
    }
    uint64_t draw = static_cast<uint32_t>(generator());
    return static_cast<int>((draw * (static_cast<uint64_t>(n) + 1)) >> 32);
}
