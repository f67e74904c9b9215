// A whole game lost, headless in this process: the ship parks in the path of
// the first enemy group and is rammed until no life is left; its explosion,
// the game-over scene, the ranking taking the new score, the title; the
// replay written at exit, and the next start's demo playing the same game.
#include <gtest/gtest.h>

#include "common/captions.h"
#include "common/records.h"
#include "headless/scenario.h"
#include "shell/test_files.h"
#include "tools/runner_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int ControlBegins = 210; // the first play frame after the entry

// The title left in frame 10, the upper ship confirmed in frame 45; once in
// control the ship flies 196 px right and 16 px up, to (362, 224), on the
// curve the first flyers follow, and stays there.
std::vector<int32_t> ParkInThePath()
{
    return PadRuns({{0, 9},
                    {PadButton2, 1},
                    {0, 34},
                    {PadButton2, 1},
                    {0, ControlBegins - 46},
                    {PadRight, 49},
                    {PadUp, 4}});
}

// A ranking low enough for the game's score: 100, 80, 60, 40, 20.
void WriteLowRanking(const testfiles::fs::path& dir)
{
    std::string bytes;
    for (int record = 0; record < SavedScoreRecords; record++) {
        testfiles::PutU32(bytes, record < RankingRows ? 100 - 20 * record : 0);
        for (int word = 0; word < ScoreExtraWords; word++)
            testfiles::PutU32(bytes, 0);
    }
    testfiles::WriteFile(dir / "score.dat", bytes);
}

// What the game is doing in a frame, for comparing a game with its replay.
struct Moment {
    int scene, x, y, lives, score;
    bool operator==(const Moment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Moment& m)
{
    return out << "{scene " << m.scene << " at " << m.x << "," << m.y << " lives " << m.lives
               << " score " << m.score << "}";
}

Moment Now()
{
    return {gameState.scene, player.x, player.y, gameState.lives, gameState.score};
}

bool Played(const ScenarioFrame& f, const char* sound)
{
    return std::any_of(f.audio.begin(), f.audio.end(), [&](const std::string& call) {
        return call.find(sound) != std::string::npos;
    });
}

TEST(GameLost, RammedToGameOverRankedAndReplayedByTheDemo)
{
    testfiles::TempFolder dir;
    runnertest::MakeGameFolder(dir.path);
    WriteLowRanking(dir.path);

    // ---- the game ------------------------------------------------------------
    std::vector<int> hits;
    int gameOver = 0, openRanking = 0, title = 0, fatalHit = 0;
    int recorded = 0;
    int litFrames = 0, plainFrames = 0;
    std::vector<Moment> game; // from the way to the ship select on
    int startLives = 0, lives = 0;
    Scenario first;
    first.dir = dir.path.string();
    first.frames = 3000;
    first.padWords = ParkInThePath();
    first.captureDraws = true;
    first.everyFrame = [&](const ScenarioFrame& f) {
        if (f.frame == ControlBegins) {
            startLives = lives = gameState.lives;
        }
        if (f.frame >= 40 && gameOver == 0)
            game.push_back(Now());
        if (gameState.scene == ScenePlay && gameState.lives < lives) {
            SCOPED_TRACE(f.frame);
            hits.push_back(f.frame);
            lives = gameState.lives;
            EXPECT_EQ(player.invincibleTime, 110);
            // The last life lost: its own sound, the explosion from picture 0
            // and no notice; the one before opens the last-life notice.
            EXPECT_TRUE(Played(f, lives < 0 ? "se03" : "se07"));
            const bool notice =
                std::any_of(std::begin(captions), std::end(captions), [](const Caption& c) {
                    return c.kind == CaptionLastLife && c.life == 99;
                });
            EXPECT_EQ(notice, lives == 0);
            if (lives < 0) {
                fatalHit = f.frame;
                EXPECT_EQ(player.frame, 0);
            }
        }
        if (fatalHit != 0 && gameOver == 0 && f.frame > fatalHit) {
            // The explosion in place of the ship, one picture a frame.
            const int step = f.frame - fatalHit;
            const auto explosion =
                std::count_if(f.draws.begin(), f.draws.end(), [](const DrawCall& c) {
                    return c.picture.rfind("BOM_0", 0) == 0 && c.picture <= "BOM_016";
                });
            EXPECT_EQ(explosion, step < 48 ? 1 : 0) << f.frame;
        }
        if (gameOver == 0 && gameState.scene == SceneGameOver) {
            gameOver = f.frame;
            EXPECT_EQ(player.x, -350);
            EXPECT_EQ(gameState.replayEnd, 1);
        }
        if (openRanking == 0 && gameState.scene == SceneOpenRanking)
            openRanking = f.frame;
        if (gameState.scene == SceneRanking && rankingInserted == 1) {
            // The score goes in under 80, its row flashing in the lit digits.
            EXPECT_EQ(newRankRow, 2);
            EXPECT_EQ(scoreTable[2].score, game.back().score);
            EXPECT_EQ(scoreTable[3].score, 60);
            const bool lit = std::any_of(f.draws.begin(), f.draws.end(), [](const DrawCall& c) {
                return c.picture.rfind("HR", 0) == 0 && c.picture.size() == 3;
            });
            (lit ? litFrames : plainFrames)++;
        }
        if (title == 0 && openRanking != 0 && gameState.scene == SceneTitle) {
            title = f.frame;
            recorded = replayLength;
        }
    };
    ASSERT_EQ(RunScenario(first), 0);

    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(static_cast<int>(hits.size()), startLives + 1);
    for (size_t i = 1; i < hits.size(); i++)
        EXPECT_GT(hits[i] - hits[i - 1], 110) << "hit " << i;
    EXPECT_GT(game.back().score, 0); // the rammed flyers' points
    EXPECT_EQ(gameOver, fatalHit + 48);
    EXPECT_EQ(openRanking, gameOver + 601);
    EXPECT_GT(title, openRanking);
    EXPECT_GT(litFrames, 0);
    EXPECT_GT(plainFrames, 0);

    // "replay.dat": the recorded length, then the words, written at exit.
    const std::string replay = testfiles::ReadFile(dir.path / "replay.dat");
    ASSERT_EQ(replay.size(), 4u * (1 + ReplayCapacity));
    EXPECT_EQ(static_cast<uint8_t>(replay[0]) | static_cast<uint8_t>(replay[1]) << 8, recorded);
    // Frames 40 to the game-over scene's first, which ends the recording.
    EXPECT_EQ(recorded, gameOver + 1 - 39);

    // ---- the next start: the title's demo plays the same game -----------------
    std::vector<Moment> demo;
    int demoStart = 0, demoOver = 0, backToTitle = 0;
    Scenario second;
    second.dir = dir.path.string();
    second.frames = 900 + gameOver + 20;
    second.everyFrame = [&](const ScenarioFrame& f) {
        if (demoStart == 0 && gameState.scene == SceneToShipSelect)
            demoStart = f.frame;
        if (demoStart != 0 && f.frame > demoStart && demoOver == 0)
            demo.push_back(Now());
        if (demoOver == 0 && gameState.scene == SceneGameOver)
            demoOver = f.frame;
        if (demoOver != 0 && backToTitle == 0 && gameState.scene == SceneToTitle)
            backToTitle = f.frame;
    };
    ASSERT_EQ(RunScenario(second), 0);
    EXPECT_EQ(demoStart, 880);
    ASSERT_EQ(demo.size(), game.size());
    for (size_t i = 0; i < game.size(); i++)
        ASSERT_EQ(demo[i], game[i]) << "frame " << 40 + i << " of the game";
    EXPECT_EQ(demoOver - demoStart, gameOver - 39);
    EXPECT_GT(backToTitle, demoOver); // the playback ends after the game over
    EXPECT_LT(backToTitle, demoOver + 5);
}

} // namespace
