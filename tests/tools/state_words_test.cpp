/*
 * Checks how the game state is listed as named words and hashed. ReadStateWords returns the words
 * in list order, each with an index that StateWordName turns into a path and a value that
 * FormatStateValue writes by the kind GetStateLayout gives it. StateHash must equal StateHashOf
 * over that list. The fixture zeroes all records, points replayBuffer at zeroed storage and resets
 * the draw state before each test, so that replay words and draw state are part of the state read.
 */
#include "common/records.h"
#include "headless/state_words.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class StateWordsTest : public ::testing::Test {
  protected:
    std::vector<int32_t> replay = std::vector<int32_t>(ReplayCapacity);

    void SetUp() override
    {
        ZeroAllRecords();
        replayBuffer = replay.data();
        // Resets the draw state, so words left by an earlier test do not show up in the list.
        SetBlendMode(BlendNone, 0);
    }
    void TearDown() override { replayBuffer = nullptr; }

    static std::vector<std::string> NamesOf(const std::vector<StateWord>& words)
    {
        std::vector<std::string> names;
        for (const StateWord& w : words) {
            names.push_back(StateWordName(w.index));
        }
        return names;
    }
};

// Each word is listed under its own name with its value, in list order; the
// hash of the list is the state's hash.
TEST_F(StateWordsTest, WordsAreListedByNameWithTheirValues)
{
    // Names listed with everything zeroed; each word set below must then show up as a new name, in
    // list order.
    const std::vector<std::string> base = NamesOf(ReadStateWords());
    gameState.scene = ScenePlay;
    enemies[3].work9 = -5;
    player.spinAngle = 1.5f;
    homingLasers[2].pointCount = 6;
    homingLasers[2].trail[5].angle = 0.25;
    std::strcpy(digitText, "7");
    replay[ReplayCapacity - 1] = 0x20;
    SetBlendMode(BlendAlpha, 120);

    std::vector<StateWord> words = ReadStateWords();
    std::vector<std::string> names = NamesOf(words);
    std::vector<std::string> added;
    for (const std::string& name : names) {
        if (std::find(base.begin(), base.end(), name) == base.end()) {
            added.push_back(name);
        }
    }
    // Within a laser, the trail point precedes pointCount; digitText is listed byte by byte, and
    // "7" sets only byte 0; one SetBlendMode call adds two draw-state words.
    EXPECT_EQ(added, (std::vector<std::string>{"gameState.scene", "player.spinAngle",
                                               "enemies[3].work9", "homingLasers[2].trail[5].angle",
                                               "homingLasers[2].pointCount", "digitText[0]",
                                               "replayBuffer[50999]", "drawState.blendMode",
                                               "drawState.opacity"}));
    const StateLayout& layout = GetStateLayout();
    for (const StateWord& w : words) {
        const std::string& name = StateWordName(w.index);
        // The kind decides the format: a text byte shows as its character and its code.
        const std::string value = FormatStateValue(layout.kinds[w.index], w.value);
        if (name == "enemies[3].work9") {
            EXPECT_EQ(value, "-5");
        } else if (name == "player.spinAngle") {
            EXPECT_EQ(value, "1.5");
        } else if (name == "homingLasers[2].trail[5].angle") {
            EXPECT_EQ(value, "0.25");
        } else if (name == "digitText[0]") {
            EXPECT_EQ(value, "'7' (55)");
        }
    }
    EXPECT_EQ(StateHashOf(words), StateHash());
}

// Any one word changed changes the hash; a trail point past the laser's
// count is never read and changes nothing, whatever the count holds.
TEST_F(StateWordsTest, HashFollowsEveryWordTheGameReads)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        bool changesHash;
    };
    const Case cases[] = {
        {"a word", [] { enemyBullets[100].heading = 1; }, true},
        {"a word back to zero after another", [] { enemyBullets[100].heading = 2; }, true},
        {"negative zero", [] { player.deathScale = -0.0f; }, true},
        {"a 64-bit word", [] { nextFrameTime = int64_t{1} << 40; }, true},
        {"a text byte", [] { pathBuffer[255] = 'x'; }, true},
        {"a replay word", [this] { replay[0] = 1; }, true},
        {"a random draw", [] { GetRandomUpTo(10); }, true},
        {"the brightness", [] { SetDrawBrightness(1, 255, 255); }, true},
        {"a trail point in use", [] { homingLasers[9].trail[0].age = 3; }, true},
        {"a trail point past the count", [] { homingLasers[9].trail[1].age = 3; }, false},
        {"a count past the trail", [] { homingLasers[8].pointCount = LaserTrailCapacity + 9; },
         true},
        {"a negative count", [] { homingLasers[7].pointCount = -4; }, true},
    };
    // With a count of 1, trail[0] is read and trail[1] is not, which the two trail cases rely on.
    homingLasers[9].pointCount = 1;
    for (const Case& c : cases) {
        // Taken anew for each case, since the changes pile up from one case to the next.
        const uint64_t before = StateHash();
        c.change();
        // Negative zero changes the hash although it compares equal to 0.0f.
        EXPECT_EQ(StateHash() != before, c.changesHash) << c.what;
        // After every change, the list and the direct hash must still agree.
        EXPECT_EQ(StateHashOf(ReadStateWords()), StateHash()) << c.what;
    }
}

// Two words that swap their values change the hash: each word's term is
// keyed by its name.
TEST_F(StateWordsTest, SwappedValuesOfTwoWordsDiffer)
{
    enemies[0].x = 1;
    enemies[0].y = 2;
    // A hash built from the values alone would give 1,2 and 2,1 the same result.
    const uint64_t first = StateHash();
    enemies[0].x = 2;
    enemies[0].y = 1;
    EXPECT_NE(StateHash(), first);
}

} // namespace
