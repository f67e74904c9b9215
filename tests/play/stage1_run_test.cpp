// Stage 1 from a new game with no input, the script and the enemy pass run as
// the play frame runs them: the S-curve pairs fly through, the first wait for
// an empty field holds until the last of them has left, and the shooters after
// it arrive.
#include "common/captions.h"
#include "common/enemy_sets.h"
#include "play/script/script.h"
#include "play/script_fixture.h"
#include "shell/headless_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Stage1Run : public HeadlessTest {
  protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        BuildTrigTables();
        inputMode = InputLive;
        mp3Music = 1;
        ResetNewGame();
        gameState.scene = ScenePlay;
    }
};

std::string Event(int frame, const std::string& what)
{
    return std::to_string(frame) + " " + what;
}

TEST_F(Stage1Run, ThroughTheFirstWaitForAnEmptyField)
{
    std::vector<std::string> events;
    int alive = 0;
    int waitLeft = 0;
    for (int frame = 1; frame <= 840; frame++) {
        gameState.soundRequest = gameState.musicRequest = 0;
        const int captionsBefore = ScriptTest::CaptionsInUse();
        const int posBefore = gameState.scriptPos;
        ScriptTest::PlayFrame();
        if (posBefore == 20 && gameState.scriptPos == 21)
            waitLeft = frame;
        if (ScriptTest::CaptionsInUse() != captionsBefore)
            events.push_back(Event(frame, "caption " + std::to_string(captions[0].kind)));
        if (gameState.soundRequest != 0)
            events.push_back(Event(frame, "sound " + std::to_string(gameState.soundRequest)));
        if (gameState.musicRequest != 0)
            events.push_back(Event(frame, "music " + std::to_string(gameState.musicRequest)));
        int now = 0;
        for (const Enemy& enemy : enemies)
            now += enemy.state == EnemyAlive;
        if (now != alive)
            events.push_back(Event(frame, "enemies " + std::to_string(now)));
        alive = now;
    }

    // Eight pairs from the right, 42 frames apart after three long waits; the
    // upper flyer of a pair leaves 293 frames after it came, the lower 307.
    std::vector<int> change(841);
    for (int pair = 0; pair < 8; pair++) {
        const int arrival = 156 + 42 * pair;
        change[arrival] += 2;
        change[arrival + 293] -= 1;
        change[arrival + 307] -= 1;
    }
    change[840] += 6; // the six shooters of the next group
    std::vector<std::string> expected = {Event(42, "caption 0")};
    int count = 0;
    for (int frame = 1; frame <= 840; frame++) {
        count += change[frame];
        if (change[frame] != 0)
            expected.push_back(Event(frame, "enemies " + std::to_string(count)));
    }
    EXPECT_EQ(events, expected);
    // The last flyer leaves in frame 757; the wait ends at the next script step.
    EXPECT_EQ(waitLeft, 762);
    EXPECT_EQ(gameState.scriptCode, 15);
}

// Neither the script nor the enemy pass draws a random number: the sequence
// after a stretch of play is the one a fresh start gives.
TEST_F(Stage1Run, DrawsNoRandomNumbers)
{
    for (int frame = 1; frame <= 600; frame++)
        ScriptTest::PlayFrame();
    std::vector<int> after;
    for (int i = 0; i < 8; i++)
        after.push_back(GetRandomUpTo(1 << 20));
    EndLibrary();
    ASSERT_EQ(InitLibrary(), 0);
    std::vector<int> fresh;
    for (int i = 0; i < 8; i++)
        fresh.push_back(GetRandomUpTo(1 << 20));
    EXPECT_EQ(after, fresh);
}

} // namespace
