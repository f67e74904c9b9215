#include "common/records.h"
#include "headless/replay_fixture.h"
#include "headless/scenario.h"
#include "shell/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

// The title, a game start by a button in frame 100 and the way to the ship
// select, recorded with a full record every 100 frames.
ReplayFixture GameStart(int frames)
{
    ReplayFixture f;
    f.name = "front";
    f.lastFrame = frames;
    f.recordEvery = 100;
    f.padWords = PadRuns({{0, 99}, {PadButton1, 1}});
    std::string error;
    EXPECT_TRUE(RecordFixture(f, SHMUP_ASSET_DIR, error)) << error;
    return f;
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

// A recording saved and read back is the same recording, and a game played
// as recorded matches it in every frame.
TEST(ReplayFixture, SavedRecordingReadsBackAndReplays)
{
    testfiles::TempFolder folder;
    const ReplayFixture f = GameStart(250);
    ASSERT_EQ(f.hashes.size(), 251u);
    ASSERT_EQ(f.records.size(), 4u); // frames 0, 100, 200 and the last
    EXPECT_EQ(f.records.back().frame, 250);
    ASSERT_FALSE(f.sounds[1].empty());
    EXPECT_EQ(f.sounds[1].back(), "play mp3/QX00.mp3");
    EXPECT_EQ(f.sounds[100], (std::vector<std::string>{"play snd/se02.wav"}));
    testfiles::WriteFile(folder.path / "front.pad", "0*99\n0x10\n");
    std::string error;
    ASSERT_TRUE(SaveFixtureStates(folder.path, f, error)) << error;

    ReplayFixture back;
    ASSERT_TRUE(LoadFixture(folder.path, "front", back, error)) << error;
    EXPECT_EQ(back.seed, f.seed);
    EXPECT_EQ(back.lastFrame, 250);
    EXPECT_EQ(back.padWords, f.padWords);
    EXPECT_EQ(back.hashes, f.hashes);
    EXPECT_EQ(back.sounds, f.sounds);
    ASSERT_EQ(back.records.size(), f.records.size());
    for (size_t r = 0; r < f.records.size(); r++) {
        EXPECT_EQ(back.records[r].frame, f.records[r].frame);
        ASSERT_EQ(back.records[r].words.size(), f.records[r].words.size()) << r;
        for (size_t w = 0; w < f.records[r].words.size(); w++) {
            EXPECT_EQ(back.records[r].words[w].key, f.records[r].words[w].key);
            EXPECT_EQ(back.records[r].words[w].value, f.records[r].words[w].value);
        }
    }
    EXPECT_EQ(FixtureNames(folder.path), (std::vector<std::string>{"front"}));

    const ReplayCheck check = CheckFixture(back, SHMUP_ASSET_DIR, 0);
    EXPECT_TRUE(check.ran);
    EXPECT_EQ(check.firstFrame, -1) << check.report;
    EXPECT_EQ(check.framesRun, 250);
    EXPECT_EQ(CheckFixture(back, SHMUP_ASSET_DIR, 120).framesRun, 120);
}

// A game that goes another way fails at its first different frame and names
// the words that differ at the next full record, or at that frame when it
// has one; sounds are compared frame by frame.
TEST(ReplayFixture, CheckNamesTheFirstFrameAndTheWords)
{
    const ReplayFixture recorded = GameStart(250);

    ReplayFixture changed = recorded;
    changed.padWords = PadRuns({{0, 149}, {PadButton1, 1}});
    ReplayCheck check = CheckFixture(changed, SHMUP_ASSET_DIR, 0);
    EXPECT_EQ(check.firstFrame, 100);
    EXPECT_TRUE(Has(check.report, "front: frame 100 (scene 0, stage 1) differs")) << check.report;
    EXPECT_TRUE(Has(check.report, "sound and music calls: expected [play snd/se02.wav], got []"))
        << check.report;
    // Records with the fewest differing words first.
    EXPECT_TRUE(Has(check.report, "  words that differ:\n    padBits: expected 16, got 0\n"))
        << check.report;
    EXPECT_TRUE(Has(check.report, "    gameState.scene: expected 99, got 0\n")) << check.report;
    EXPECT_TRUE(Has(check.report, "    ... and 8 more words of captions\n")) << check.report;

    // Beyond its limit the game runs on to the next full record only after a difference.
    changed.padWords = PadRuns({{0, 99}, {PadButton1, 1}, {0, 49}, {PadDown, 1}});
    EXPECT_EQ(CheckFixture(changed, SHMUP_ASSET_DIR, 149).firstFrame, -1);
    check = CheckFixture(changed, SHMUP_ASSET_DIR, 151);
    EXPECT_EQ(check.firstFrame, 150);
    EXPECT_TRUE(Has(check.report, "words that differ at frame 200, the next full record:"))
        << check.report;

    // A frame whose hash or sounds alone differ.
    changed = recorded;
    changed.hashes[120] ^= 1;
    check = CheckFixture(changed, SHMUP_ASSET_DIR, 0);
    EXPECT_EQ(check.firstFrame, 120);
    EXPECT_TRUE(Has(check.report, "none: they agree again by then")) << check.report;
    changed = recorded;
    changed.sounds[130] = {"play snd/se01.wav"};
    check = CheckFixture(changed, SHMUP_ASSET_DIR, 0);
    EXPECT_EQ(check.firstFrame, 130);
    EXPECT_TRUE(Has(check.report, "expected [play snd/se01.wav], got []\n  its records are as "
                                  "recorded\n"))
        << check.report;
}

// A new recording says which frames changed and which words, by name.
TEST(ReplayFixture, ChangesNameTheFramesAndWords)
{
    const ReplayFixture before = GameStart(250);
    EXPECT_EQ(DescribeChanges(before, before), "");

    ReplayFixture after = before;
    after.padWords = PadRuns({{0, 199}, {PadButton1, 1}});
    std::string error;
    ASSERT_TRUE(RecordFixture(after, SHMUP_ASSET_DIR, error)) << error;
    const std::string changes = DescribeChanges(before, after);
    EXPECT_TRUE(Has(changes, "151 of 251 frames changed: 100-250\n")) << changes;
    EXPECT_TRUE(
        Has(changes, "sound and music calls of frame 100: were [play snd/se02.wav], now []"))
        << changes;
    EXPECT_TRUE(Has(changes, "words that differ at frame 100:\n")) << changes;
    EXPECT_TRUE(Has(changes, "    gameState.scene: was 99, now 0\n")) << changes;
}

// A damaged or foreign states file is refused with a reason, never read past.
TEST(ReplayFixture, DamagedStatesAreRefused)
{
    testfiles::TempFolder folder;
    ReplayFixture f = GameStart(120);
    std::string error;
    ASSERT_TRUE(SaveFixtureStates(folder.path, f, error)) << error;
    testfiles::WriteFile(folder.path / "front.pad", "");
    const std::string good = testfiles::ReadFile(folder.path / "front.states");
    ReplayFixture back;
    ASSERT_TRUE(LoadFixture(folder.path, "front", back, error)) << error;
    for (size_t cut : {size_t{0}, size_t{7}, size_t{20}, good.size() / 2, good.size() - 1}) {
        testfiles::WriteFile(folder.path / "front.states", good.substr(0, cut));
        EXPECT_FALSE(LoadFixture(folder.path, "front", back, error)) << cut;
        EXPECT_FALSE(error.empty());
    }
    std::string version = good;
    version[8] = 9;
    testfiles::WriteFile(folder.path / "front.states", version);
    EXPECT_FALSE(LoadFixture(folder.path, "front", back, error));
    EXPECT_TRUE(Has(error, "another version")) << error;
    testfiles::WriteFile(folder.path / "front.states", good + "x");
    EXPECT_FALSE(LoadFixture(folder.path, "front", back, error));
    EXPECT_FALSE(LoadFixture(folder.path, "missing", back, error));
}
