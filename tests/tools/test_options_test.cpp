// The runner's test-only options: the ship kept out of reach of hits with
// nothing of it on the screen, the autopilot's choice of word, and the
// recording of the words a run played.
#include "common/enemy_sets.h"
#include "common/records.h"
#include "headless/runner.h"
#include "headless/test_options.h"
#include "play/player/player.h"
#include "shell/headless_fixture.h"
#include "tools/runner_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TestOptions : public HeadlessTest {
  protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        gameState.scene = ScenePlay;
        gameState.lives = 2;
        gameState.moveSpeed = 4;
        player.flight = FlightControlled;
        player.form = FormB;
        player.x = 166;
        player.y = 240;
    }

    // Pixels lit after the invincibility step and the ship's drawing, on a
    // black screen (no picture is loaded, so only the flash, rings and
    // barrier could show).
    int LitPixelsOfTheShip()
    {
        ClearScreen();
        CountDownInvincibility();
        DrawPlayer();
        int lit = 0;
        for (int y = 0; y < ScreenHeight; y++) {
            for (int x = 0; x < ScreenWidth; x++)
                lit += Pixel(x, y) != 0;
        }
        return lit;
    }
};

TEST_F(TestOptions, InvincibilityIsHeldOnlyInPlayWhileALifeIsLeft)
{
    struct Case {
        const char* what;
        int scene, lives, x, y, before, after;
    };
    const Case cases[] = {
        {"under control", ScenePlay, 2, 166, 240, 0, 3},
        {"last life, top left corner", ScenePlay, 0, 20, 30, 0, 3},
        {"entering from off the screen", ScenePlay, 3, -462, 240, 0, 3},
        {"a hit's invincibility counts down as ever", ScenePlay, 1, 166, 240, 50, 50},
        {"dying", ScenePlay, -1, 166, 240, 40, 40},
        {"game over", SceneGameOver, -1, -350, 240, 0, 0},
        {"ship select", SceneShipSelect, 2, 120, 240, 0, 0},
        {"far out on the fly-out", ScenePlay, 2, 1700, 240, 0, 0},
        {"let go far out", ScenePlay, 2, 1700, 240, 3, 0},
        {"let go far out after a frame", ScenePlay, 2, 1700, 240, 2, 0},
        {"a hit's invincibility far out", ScenePlay, 2, 1700, 240, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameState.scene = c.scene;
        gameState.lives = c.lives;
        player.x = c.x;
        player.y = c.y;
        player.invincibleTime = c.before;
        KeepShipOutOfReach();
        EXPECT_EQ(player.invincibleTime, c.after);
    }
}

// Held, the invincibility draws nothing the player sees wherever the ship is,
// also after its largest move in a frame (38 px, the entry's first step); it
// is held until the ship is far off the screen, then let go at once.
TEST_F(TestOptions, HeldInvincibilityShowsNothing)
{
    struct Case {
        int y, step; // the row, and the way the ship moves away from the screen
    };
    for (const Case c : {Case{30, 1}, Case{240, 1}, Case{450, 1}, Case{240, -1}}) {
        SCOPED_TRACE("y " + std::to_string(c.y) + " step " + std::to_string(c.step));
        player.y = c.y;
        int last = c.step > 0 ? 630 : 20;
        for (;; last += c.step) {
            player.x = last;
            player.invincibleTime = 3;
            KeepShipOutOfReach();
            if (player.invincibleTime == 0)
                break;
        }
        last -= c.step;
        EXPECT_TRUE(last < -850 || last > 1450) << last;
        for (int x : {c.step > 0 ? 630 : 20, last}) {
            for (int move : {-38, 0, 38}) {
                player.x = x;
                player.invincibleTime = 0;
                KeepShipOutOfReach();
                player.x = x + move;
                EXPECT_EQ(LitPixelsOfTheShip(), 0) << "x " << x << " moved " << move;
                EXPECT_EQ(player.invincibleTime, 2); // and hits still pass it by
            }
        }
    }
}

TEST_F(TestOptions, AutopilotSteersTowardTheCoreOrTheNearestEnemyAhead)
{
    struct Placed {
        int slot, type, drawClass, x, y, state = EnemyAlive;
    };
    struct Case {
        const char* what;
        int scene;
        std::vector<Placed> placed;
        int32_t scripted, expected;
    };
    const int32_t fire = PadButton2;
    // The ship stands at (166, 240); the enemy far above is the one to steer
    // to where the nearer one below does not count.
    const Placed farAbove{3, CurlFlyer, DrawFlyer, 600, 60};
    const Case cases[] = {
        {"outside play the script's word stands",
         SceneShipSelect,
         {{5, CurlFlyer, DrawFlyer, 400, 100}},
         PadButton4,
         PadButton4},
        {"in play the script's word is replaced", ScenePlay, {}, PadButton4, fire},
        {"up", ScenePlay, {{5, CurlFlyer, DrawFlyer, 400, 100}}, 0, fire | PadUp},
        {"down", ScenePlay, {{5, CurlFlyer, DrawFlyer, 400, 300}}, 0, fire | PadDown},
        {"held within a step", ScenePlay, {{5, CurlFlyer, DrawFlyer, 400, 244}}, 0, fire},
        {"the nearest",
         ScenePlay,
         {farAbove, {9, PassShooter, DrawPassShooter, 250, 300}},
         0,
         fire | PadDown},
        {"none behind the ship",
         ScenePlay,
         {farAbove, {9, PassShooter, DrawPassShooter, 150, 300}},
         0,
         fire | PadUp},
        {"none off the screen",
         ScenePlay,
         {farAbove, {9, PassShooter, DrawPassShooter, 650, 300}},
         0,
         fire | PadUp},
        {"no rock, pod or item",
         ScenePlay,
         {farAbove,
          {7, Drifter, DrawObstacle, 200, 300},
          {8, Stage1BossPod, DrawStage1Pod, 200, 290},
          {9, ItemCapsule, DrawItemOption, 200, 280}},
         0,
         fire | PadUp},
        {"the core before any",
         ScenePlay,
         {{0, Stage1BossCore, DrawStage1Boss, 580, 146}, {9, CurlFlyer, DrawFlyer, 200, 300}},
         0,
         fire | PadUp},
        {"an exploding core is none",
         ScenePlay,
         {{0, Stage1BossCore, DrawStage1Boss, 580, 146, EnemyExploding},
          {9, CurlFlyer, DrawFlyer, 200, 300}},
         0,
         fire | PadDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Enemy& enemy : enemies)
            enemy.state = EnemyFree;
        for (const Placed& p : c.placed) {
            Enemy& enemy = enemies[p.slot];
            enemy.state = p.state;
            enemy.type = p.type;
            enemy.drawClass = p.drawClass;
            enemy.x = p.x;
            enemy.y = p.y;
        }
        gameState.scene = c.scene;
        EXPECT_EQ(AutopilotPadWord(c.scripted), c.expected);
    }
}

TEST(InputRecording, WordsFormatAsRunsAndReadBack)
{
    const std::vector<int32_t> words = {0, 0, 0x20, 0x20, 0x20, 0x29, -1, 0};
    const std::string text = FormatInputScript(words);
    EXPECT_EQ(text, "0x0*2\n0x20*3\n0x29*1\n0xffffffff*1\n0x0*1\n");
    std::vector<int32_t> back;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, back, error)) << error;
    EXPECT_EQ(back, words);
    EXPECT_EQ(FormatInputScript({}), "");
}

// --record-input writes the word of every frame run: the script's, cut or
// filled with 0s to the frames; with --autopilot, the autopilot's words in
// play, which are the words the game read.
TEST(InputRecording, RunnerWritesTheWordsOfEveryFrameRun)
{
    testfiles::TempFolder dir;
    runnertest::MakeGameFolder(dir.path);
    testfiles::WriteFile(dir.path / "in.txt", "0x10*2\n5\n");
    RunnerOptions options;
    options.inputFile = (dir.path / "in.txt").string();
    options.recordInputFile = (dir.path / "rec.txt").string();
    ASSERT_EQ(runnertest::RunGame(dir.path, 6, dir.path / "t.jsonl", options), 0);
    EXPECT_EQ(testfiles::ReadFile(dir.path / "rec.txt"), "0x10*2\n0x5*1\n0x0*3\n");

    // Through the title and the ship select into play, then the autopilot.
    testfiles::WriteFile(dir.path / "in.txt", "0*9\n0x20\n0*34\n0x20\n0x80*300\n");
    options.autopilot = true;
    options.invincible = true;
    constexpr int frames = 260;
    ASSERT_EQ(runnertest::RunGame(dir.path, frames, dir.path / "t.jsonl", options), 0);
    std::vector<int32_t> recorded;
    std::string error;
    ASSERT_TRUE(ParseInputScript(testfiles::ReadFile(dir.path / "rec.txt"), recorded, error));
    ASSERT_EQ(recorded.size(), static_cast<size_t>(frames));
    const auto lines = runnertest::TraceLines(dir.path / "t.jsonl");
    ASSERT_EQ(lines.size(), static_cast<size_t>(frames + 1));
    int playFrames = 0;
    for (int frame = 1; frame <= frames; frame++) {
        SCOPED_TRACE(frame);
        const std::string& line = lines[static_cast<size_t>(frame)];
        EXPECT_EQ(runnertest::IntField(line, "padBits"), recorded[frame - 1]);
        // The scene a frame's word was chosen in is the one the frame before left.
        const long long scene = runnertest::IntField(lines[frame - 1], "scene");
        if (scene == ScenePlay) {
            playFrames++;
            EXPECT_EQ(recorded[frame - 1] & ~(PadUp | PadDown), PadButton2);
        } else if (frame > 46) {
            EXPECT_EQ(recorded[frame - 1], PadButton4);
        }
    }
    EXPECT_GT(playFrames, 100);
}

} // namespace
