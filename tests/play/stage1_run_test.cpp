// Stage 1 from a new game with no input, the script and the enemy pass run as
// the play frame runs them, up to the first wait for an empty field. Enemies
// have no behaviour yet, so that wait holds for good.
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

TEST_F(Stage1Run, ToTheFirstWaitForAnEmptyField)
{
    std::vector<std::string> events;
    int alive = 0;
    for (int frame = 1; frame <= 1200; frame++) {
        gameState.soundRequest = gameState.musicRequest = 0;
        const int captionsBefore = ScriptTest::CaptionsInUse();
        ScriptTest::PlayFrame();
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

    // Eight pairs from the right, 42 frames apart after three long waits.
    std::vector<std::string> expected = {Event(42, "caption 0")};
    for (int pair = 0; pair < 8; pair++)
        expected.push_back(Event(156 + 42 * pair, "enemies " + std::to_string(2 * pair + 2)));
    EXPECT_EQ(events, expected);

    EXPECT_EQ(gameState.scriptPos, 20);
    EXPECT_EQ(gameState.scriptCode, CodeWaitNoEnemy);
    for (int slot = 0; slot < 16; slot++) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(enemies[slot].type, SCurveFlyer);
        EXPECT_EQ(enemies[slot].x, slot % 2 ? 720 : 680);
        EXPECT_EQ(enemies[slot].y, slot % 2 ? 180 : 50);
    }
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
