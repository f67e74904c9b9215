// The microsecond clock, the sleep used by frame pacing and the random numbers.
#include "platform/backend.h"
#include "platform/platform.h"

#include <cerrno>
#include <ctime>
#include <random>

namespace {

std::mt19937 generator;

constexpr int64_t NanosecondsPerMicrosecond = 1000;
constexpr int64_t MicrosecondsPerSecond = 1000000;

// The game's clock is the monotonic clock less the time the window spent
// inactive, so that the game goes on from where it stood, owing nothing.
int64_t timeLeftOut = 0;
int64_t heldSince = -1;

int64_t MonotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * MicrosecondsPerSecond + now.tv_nsec / NanosecondsPerMicrosecond;
}

} // namespace

void HoldGameClock()
{
    if (heldSince < 0) {
        heldSince = MonotonicMicroseconds();
    }
}

void ReleaseGameClock()
{
    if (heldSince >= 0) {
        timeLeftOut += MonotonicMicroseconds() - heldSince;
        heldSince = -1;
    }
}

// The monotonic clock, so that the sleep below can wait for a deadline read
// from it.
int64_t GetMicrosecondCount(int /*clockKind*/)
{
    if (headlessBackend) {
        return HeadlessClockRead();
    }
    return (heldSince >= 0 ? heldSince : MonotonicMicroseconds()) - timeLeftOut;
}

// An absolute deadline: a wake-up signal that ends the sleep early just sleeps
// again for what is left, and time lost before the call is not slept twice.
void SleepUntilMicrosecondCount(int64_t deadline)
{
    if (headlessBackend || deadline <= 0) {
        return;
    }
    deadline += timeLeftOut;
    timespec until{};
    until.tv_sec = time_t(deadline / MicrosecondsPerSecond);
    until.tv_nsec = long(deadline % MicrosecondsPerSecond * NanosecondsPerMicrosecond);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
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
