// The replay suite: every fixture in this folder is played again from
// start-up and must reach its recorded state in every frame. A failure names
// the first frame that differs and the words that differ by name.
// After an intended change: build/shmup-replays --regenerate (README).
#include "headless/replay_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::filesystem::path fixtureFolder = SHMUP_SOURCE_DIR "/tests/replays";

// The sanitizer build plays this many frames of each fixture.
#if defined(__SANITIZE_ADDRESS__)
constexpr int FrameLimit = 3000;
#else
constexpr int FrameLimit = 0; // all
#endif

class ReplaySuite : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplaySuite, ReachesTheRecordedStateEveryFrame)
{
    ReplayFixture fixture;
    std::string error;
    ASSERT_TRUE(LoadFixture(fixtureFolder, GetParam(), fixture, error)) << error;
    const ReplayCheck check = CheckFixture(fixture, SHMUP_ASSET_DIR, FrameLimit);
    ASSERT_TRUE(check.ran) << check.report;
    EXPECT_EQ(check.firstFrame, -1) << check.report
                                    << "After an intended change: build/shmup-replays "
                                       "--regenerate, and check the frames it names.";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ReplaySuite, ::testing::ValuesIn(FixtureNames(fixtureFolder)),
                         [](const auto& info) { return info.param; });

} // namespace
