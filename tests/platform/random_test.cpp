/*
 * Checks GetRandomUpTo(n): results fall in 0..n inclusive, and a negative n gives 0 without using
 * a number. The fixture's default seed 5489 fixes the sequence, and InitLibrary restarts it, so
 * the same seed repeats its values and a different seed changes them.
 */
#include "platform_fixture.h"

#include <vector>

using RandomTest = PlatformTest;

TEST_F(RandomTest, EveryValueFromZeroToNIsReachedAndNoneBeyond)
{
    ASSERT_EQ(InitLibrary(), 0);
    for (int n : {0, 1, 2, 3, 7, 15}) {
        // There are n + 1 slots because n itself is a possible result. After 2000 draws, each slot
        // must have been hit.
        std::vector<int> seen(n + 1, 0);
        for (int i = 0; i < 2000; ++i) {
            int r = GetRandomUpTo(n);
            ASSERT_GE(r, 0) << "n " << n;
            ASSERT_LE(r, n) << "n " << n;
            ++seen[r];
        }
        for (int v = 0; v <= n; ++v) {
            EXPECT_GT(seen[v], 0) << "n " << n << " never gave " << v;
        }
    }
}

TEST_F(RandomTest, LargestAndNegativeLimits)
{
    ASSERT_EQ(InitLibrary(), 0);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_GE(GetRandomUpTo(0x7FFFFFFF), 0);
    }
    // Negative limits give 0 rather than a negative value or an error.
    EXPECT_EQ(GetRandomUpTo(-1), 0);
    EXPECT_EQ(GetRandomUpTo(-1000), 0);
}

// The mapping from the generator's output is pinned, so a seed gives the same
// game on every compiler: MT19937's first outputs for 5489 are 3499211612,
// 581869302, 3890346734.
TEST_F(RandomTest, DefaultSeedGivesThePinnedSequence)
{
    ASSERT_EQ(InitLibrary(), 0);
    EXPECT_EQ(GetRandomUpTo(99), 81);  // 3499211612 * 100 >> 32
    EXPECT_EQ(GetRandomUpTo(359), 48); // 581869302 * 360 >> 32
    EXPECT_EQ(GetRandomUpTo(1), 1);    // 3890346734 * 2 >> 32
}

TEST_F(RandomTest, SameSeedRepeatsAndOtherSeedDiffers)
{
    // Each run sets the seed before InitLibrary and ends the library afterwards, so every run
    // starts the generator afresh.
    auto draw = [](uint32_t seed) {
        HeadlessSetSeed(seed);
        EXPECT_EQ(InitLibrary(), 0);
        std::vector<int> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(GetRandomUpTo(1000));
        }
        EndLibrary();
        return values;
    };
    std::vector<int> first = draw(1234);
    EXPECT_EQ(draw(1234), first);
    EXPECT_NE(draw(4321), first);
}

// A negative limit does not use up a number of the sequence.
TEST_F(RandomTest, NegativeLimitDrawsNothing)
{
    ASSERT_EQ(InitLibrary(), 0);
    // After the restart, the same first value is due again. A -5 call must leave it for the next
    // GetRandomUpTo(99).
    int plain = GetRandomUpTo(99);
    EndLibrary();
    ASSERT_EQ(InitLibrary(), 0);
    GetRandomUpTo(-5);
    EXPECT_EQ(GetRandomUpTo(99), plain);
}
