// Stage 1 played to its end, headless from the title: the front end by
// scripted presses, the stage by the runner's autopilot with the ship kept
// out of reach of hits. The ship kills the boss, the script reaches its stage
// end, and the ship select of stage 2 comes with the score, the lives and the
// options kept. The run's pad words, replayed, give the same game.
#include <gtest/gtest.h>

#include "common/enemy_sets.h"
#include "common/records.h"
#include "headless/scenario.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "play/bosses/stage1_boss.h"
#include "tools/runner_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

namespace {

// The title left in frame 10, the upper ship confirmed in frame 45; the
// stage ends a little after frame 10000.
constexpr int Frames = 10100;

std::vector<int32_t> ThroughTheFrontEnd()
{
    return PadRuns({{0, 9}, {PadButton2, 1}, {0, 34}, {PadButton2, 1}});
}

// What the game is doing in a frame, for comparing a game with its replay.
struct Moment {
    int scene, stage, scriptPos, x, y, lives, score, options;
    uint64_t enemies; // every slot's state, place and hit points, mixed
    bool operator==(const Moment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Moment& m)
{
    return out << "{scene " << m.scene << " stage " << m.stage << " script " << m.scriptPos
               << " at " << m.x << "," << m.y << " lives " << m.lives << " score " << m.score
               << " options " << m.options << " enemies " << m.enemies << "}";
}

uint64_t Mix(uint64_t hash, int64_t word)
{
    return (hash ^ static_cast<uint64_t>(word)) * 1099511628211u;
}

Moment Now()
{
    uint64_t mixed = 14695981039346656037u;
    for (const Enemy& enemy : enemies) {
        for (int64_t word : {enemy.state, enemy.x, enemy.y, enemy.hp, enemy.phase})
            mixed = Mix(mixed, word);
    }
    return {gameState.scene, gameState.stage, gameState.scriptPos, player.x, player.y,
            gameState.lives, gameState.score, player.optionCount,  mixed};
}

uint64_t ScreenHash()
{
    const uint16_t* pixels = BackBufferPixels();
    uint64_t hash = 14695981039346656037u;
    for (int i = 0; i < ScreenWidth * ScreenHeight; i++)
        hash = Mix(hash, pixels[i]);
    return hash;
}

// The invincibility's white flash over the whole screen, painted before the
// ship (a boss's explosion flashes the screen after it), or the barrier.
bool ShowsInvincibility(const std::vector<DrawCall>& calls)
{
    const unsigned int white = MakeColor(255, 255, 255);
    for (const DrawCall& c : calls) {
        if (c.picture.rfind("100_", 0) == 0)
            return false; // the ship: what follows is over it
        if (c.op == DrawOp::DrawBox && c.x == 0 && c.y == 0 && c.x2 == 640 && c.y2 == 480 &&
            c.color == white && c.fill == 1)
            return true;
    }
    return false;
}

bool ShowsBarrier(const std::vector<DrawCall>& calls)
{
    return std::any_of(calls.begin(), calls.end(),
                       [](const DrawCall& c) { return c.picture == "shi001"; });
}

bool CoreAlive()
{
    return enemies[Stage1CoreSlot].type == Stage1BossCore &&
           enemies[Stage1CoreSlot].state == EnemyAlive;
}

TEST(Stage1Clear, AutopilotKillsTheBossAndReachesTheShipSelectOfStage2)
{
    testfiles::TempFolder dir;
    runnertest::MakeGameFolder(dir.path);

    // ---- the game: autopilot, out of reach of hits --------------------------
    std::vector<Moment> game;
    std::vector<uint64_t> screens;
    std::vector<int32_t> played;
    int bossCame = 0, bossKilled = 0, stageEnd = 0, shipSelect2 = 0, lastPlay = 0;
    int flashFrames = 0, livesLost = 0, farFromCore = 0, trackedFrames = 0;
    bool tracking = false;
    Moment endOfPlay{};
    int scoreBeforeClear = 0, clearBonus = 0;
    Scenario run;
    run.dir = dir.path.string();
    run.frames = Frames;
    run.padWords = ThroughTheFrontEnd();
    run.captureDraws = true;
    run.invincible = true;
    run.autopilot = true;
    run.playedWords = &played;
    run.everyFrame = [&](const ScenarioFrame& f) {
        const Moment now = Now();
        if (!game.empty() && now.lives < game.back().lives)
            livesLost++;
        game.push_back(now);
        screens.push_back(ScreenHash());
        flashFrames += ShowsInvincibility(f.draws) || ShowsBarrier(f.draws);
        if (gameState.scene == ScenePlay && gameState.stage == 1) {
            lastPlay = f.frame;
            endOfPlay = now;
        }
        if (bossCame == 0 && CoreAlive())
            bossCame = f.frame;
        // Once the ship has come level with the core, it keeps within a
        // step of it (the core moves at most 2 px a frame up or down).
        if (CoreAlive() && player.flight == FlightControlled) {
            const int dy = std::abs(enemies[Stage1CoreSlot].y - player.y);
            tracking = tracking || dy <= 4;
            if (tracking) {
                trackedFrames++;
                farFromCore += dy > 6;
            }
        }
        if (bossKilled == 0 && bossCame != 0 && enemies[Stage1CoreSlot].state == EnemyExploding) {
            bossKilled = f.frame;
            EXPECT_LT(enemies[Stage1CoreSlot].hp, 1);
            for (int slot = Stage1FirstPodSlot; slot <= Stage1LastPodSlot; slot++)
                EXPECT_EQ(enemies[slot].state, EnemyExploding) << "pod " << slot;
        }
        if (gameState.scriptCode == 39 && clearBonus == 0) {
            clearBonus = gameState.score - scoreBeforeClear;
        }
        scoreBeforeClear = gameState.score;
        if (stageEnd == 0 && gameState.scene == SceneToShipSelect && gameState.stage == 2) {
            stageEnd = f.frame;
            EXPECT_EQ(gameState.scriptCode, 32);
            EXPECT_EQ(gameState.scriptPos, 1); // stage 2 goes on from its entry 1
        }
        if (shipSelect2 == 0 && gameState.scene == SceneShipSelect && gameState.stage == 2)
            shipSelect2 = f.frame;
    };
    ASSERT_EQ(RunScenario(run), 0);

    ASSERT_GT(bossCame, 0);
    EXPECT_GT(bossKilled, bossCame);
    EXPECT_GT(stageEnd, bossKilled);
    EXPECT_EQ(lastPlay, stageEnd - 1);
    ASSERT_GT(shipSelect2, stageEnd);
    // Nothing hit the ship and nothing of its invincibility showed: the
    // stage pays its clear bonus, which only an unhit ship earns.
    EXPECT_EQ(livesLost, 0);
    EXPECT_EQ(flashFrames, 0);
    EXPECT_EQ(playerHitFlag, 0);
    EXPECT_EQ(clearBonus, 10000);
    EXPECT_GT(trackedFrames, 1000);
    EXPECT_EQ(farFromCore, 0);
    // The ship select of stage 2 keeps what stage 1 ended with; the ship
    // there is chosen anew.
    const Moment& atSelect = game[shipSelect2];
    EXPECT_EQ(atSelect.score, endOfPlay.score);
    EXPECT_EQ(atSelect.lives, endOfPlay.lives);
    EXPECT_EQ(atSelect.options, endOfPlay.options);
    EXPECT_GT(endOfPlay.score, 10000);
    EXPECT_GT(endOfPlay.options, 0);
    EXPECT_EQ(gameState.scene, SceneShipSelect);
    EXPECT_EQ(gameState.sceneFlag, 0);
    ASSERT_EQ(played.size(), static_cast<size_t>(Frames));

    // ---- its input, replayed with the ship still out of reach ---------------
    // The autopilot's words alone make the same game, frame for frame.
    std::vector<Moment> replay;
    Scenario again;
    again.dir = dir.path.string();
    again.frames = Frames;
    again.padWords = played;
    again.invincible = true;
    again.everyFrame = [&](const ScenarioFrame&) { replay.push_back(Now()); };
    ASSERT_EQ(RunScenario(again), 0);
    ASSERT_EQ(replay.size(), game.size());
    for (size_t frame = 0; frame < game.size(); frame++)
        ASSERT_EQ(replay[frame], game[frame]) << "frame " << frame;

    // ---- and with no test option at all --------------------------------------
    // The autopilot steers into the enemies it aims at, so a ship that can be
    // hit is: the replay needs the invincibility. Up to that first hit it is
    // the same game on the same screens, the invincibility having shown
    // nothing.
    std::vector<Moment> bare;
    std::vector<uint64_t> bareScreens;
    int firstHit = 0;
    Scenario plain;
    plain.dir = dir.path.string();
    plain.frames = Frames;
    plain.padWords = played;
    plain.everyFrame = [&](const ScenarioFrame& f) {
        if (firstHit != 0)
            return;
        if (playerHitFlag != 0) {
            firstHit = f.frame;
            HeadlessSetQuitFrame(f.frame + 1); // nothing more to compare: Escape
            return;
        }
        bare.push_back(Now());
        bareScreens.push_back(ScreenHash());
    };
    ASSERT_EQ(RunScenario(plain), 0);
    if (firstHit == 0) {
        EXPECT_EQ(bare.size(), game.size()); // never hit: the whole game is the same
    }
    EXPECT_GT(bare.size(), 300u); // well into the stage, at least
    for (size_t frame = 0; frame < bare.size(); frame++) {
        ASSERT_EQ(bare[frame], game[frame]) << "frame " << frame;
        ASSERT_EQ(bareScreens[frame], screens[frame]) << "screen of frame " << frame;
    }
}

} // namespace
