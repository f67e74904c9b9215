#include "common/captions.h"
#include "play/script/script.h"
#include "play/script_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A new game's first step comes in its sixth play frame and reads entry 0, a
// long wait, so the stage-1 caption opens at frame 42.
TEST_F(ScriptTest, NewGameTiming)
{
    int firstStep = 0;
    int captionFrame = 0;
    for (int frame = 1; frame <= 60; frame++) {
        PlayFrame();
        if (firstStep == 0 && gameState.scriptDivider == 0)
            firstStep = frame;
        if (captionFrame == 0 && captions[0].life != 0)
            captionFrame = frame;
    }
    EXPECT_EQ(firstStep, 6);
    EXPECT_EQ(captionFrame, 42);
    EXPECT_EQ(captions[0].kind, CaptionStage1);
    EXPECT_EQ(captions[0].life, 180);
    EXPECT_EQ(captions[0].halfHeight, 26);
    EXPECT_EQ(captions[0].closeSpeed, 2);
}

// How many play frames an entry holds the script: from the frame that first
// reads it to the frame that first reads the next.
int FramesHeld(int stage, int pos)
{
    gameState.stage = stage;
    gameState.scriptPos = pos;
    gameState.scriptWait = 0;
    gameState.scriptDivider = 5;
    int frames = 0;
    do {
        ScriptTest::PlayFrame();
        frames++;
    } while (gameState.scriptPos == pos && frames < 1000);
    return frames - 1 + 6; // the first frame read it; the next entry is read 6 frames on
}

TEST_F(ScriptTest, Waits)
{
    EXPECT_EQ(StageScript1[0], CodeWaitLong);
    EXPECT_EQ(FramesHeld(1, 0), 36);
    EXPECT_EQ(StageScript1[208], CodeWaitShort);
    EXPECT_EQ(FramesHeld(1, 208), 12);
    EXPECT_EQ(StageScript1[5], 28);
    EXPECT_EQ(FramesHeld(1, 5), 6);

    // The empty-field wait holds while anything is alive or exploding, and the
    // step that finds the table empty moves on.
    EXPECT_EQ(StageScript1[20], CodeWaitNoEnemy);
    for (Enemy& enemy : enemies)
        enemy.state = EnemyFree;
    EXPECT_EQ(FramesHeld(1, 20), 6);
    enemies[59].state = EnemyExploding;
    StandAt(1, 20);
    for (int step = 0; step < 10; step++)
        StepStageScript();
    EXPECT_EQ(gameState.scriptPos, 20);
    enemies[59].state = EnemyFree;
    StepStageScript();
    EXPECT_EQ(gameState.scriptPos, 21);
}

// The stage end moves on exactly one stage, with the next script ready at
// entry 1, whose caption then opens in the sixth play frame.
TEST_F(ScriptTest, StageEndLeadsToTheNextStage)
{
    struct Case {
        int stage, pos, code, nextStage, captionKind;
    };
    const Case cases[] = {{1, 279, CodeNextStageFrom1, 2, CaptionStage2},
                          {2, 359, CodeNextStageFrom2, 3, CaptionStage3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        ResetNewGame();
        gameState.scene = ScenePlay;
        gameState.score = 4321;
        gameState.lives = 0;
        player.optionCount = 2;
        gameState.sceneTimer = 77;
        gameState.scriptDivider = 5;
        enemies[3].state = EnemyAlive;
        StandAt(c.stage, c.pos);
        PlayFrame();
        EXPECT_EQ(gameState.scriptCode, c.code);
        EXPECT_EQ(gameState.stage, c.nextStage);
        EXPECT_EQ(gameState.scene, SceneToShipSelect);
        EXPECT_EQ(gameState.scriptPos, 1);
        EXPECT_EQ(gameState.scriptDivider, 0);
        EXPECT_EQ(gameState.sceneTimer, 0);
        EXPECT_EQ(enemies[3].state, EnemyFree);
        EXPECT_EQ(gameState.score, 4321);
        EXPECT_EQ(gameState.lives, 0);
        EXPECT_EQ(player.optionCount, 2);

        gameState.scene = ScenePlay;
        for (int frame = 1; frame <= 6; frame++) {
            EXPECT_EQ(CaptionsInUse(), 0) << frame;
            PlayFrame();
        }
        EXPECT_EQ(captions[0].kind, c.captionKind);
        EXPECT_EQ(captions[0].life, 180);
        EXPECT_EQ(gameState.scriptPos, 2);
    }
}

// During game over the stage end is read again at every step and never ends
// the stage; the ending is reached all the same.
TEST_F(ScriptTest, GameOverHoldsTheStageEndButNotTheEnding)
{
    gameState.lives = -1;
    gameState.scene = SceneGameOver;
    StandAt(1, 279);
    for (int step = 0; step < 50; step++)
        StepStageScript();
    EXPECT_EQ(gameState.scriptPos, 279);
    EXPECT_EQ(gameState.scriptCode, CodeNextStageFrom1);
    EXPECT_EQ(gameState.stage, 1);
    EXPECT_EQ(gameState.scene, SceneGameOver);

    StandAt(3, 279);
    StepStageScript();
    EXPECT_EQ(gameState.scene, SceneRanking);
    EXPECT_EQ(gameState.scriptPos, 280);
}

// The ending stops a recording, leaves a demo's playback to end at its next
// input step, and leaves live input alone; it always saves the replay.
TEST_F(ScriptTest, EndingFromEveryInputMode)
{
    const int modes[][2] = {
        {InputRecord, InputLive}, {InputPlayback, InputPlayback}, {InputLive, InputLive}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode[0]);
        inputMode = mode[0];
        saveReplayOnExit = 0;
        gameState.replayEnd = 0;
        gameState.buttonLatch = 0;
        gameState.sceneTimer = gameState.idleTimer = 9;
        player.x = player.y = 100;
        player.optionX[1] = player.optionY[0] = 5;
        captions[39].life = 4;
        laserImpacts[60].active = 1;
        StandAt(3, 279);
        StepStageScript();
        EXPECT_EQ(gameState.scriptCode, CodeEnding);
        EXPECT_EQ(inputMode, mode[1]);
        EXPECT_EQ(saveReplayOnExit, 1);
        EXPECT_EQ(gameState.replayEnd, 1);
        EXPECT_EQ(gameState.scene, SceneRanking);
        EXPECT_EQ(gameState.buttonLatch, 1);
        EXPECT_EQ(gameState.sceneTimer, 0);
        EXPECT_EQ(gameState.idleTimer, 0);
        EXPECT_EQ(player.x, -350);
        EXPECT_EQ(player.y, 240);
        EXPECT_EQ(player.optionX[1], -200);
        EXPECT_EQ(player.optionY[0], -200);
        EXPECT_EQ(captions[39].life, 0);
        EXPECT_EQ(laserImpacts[60].active, 0);
        EXPECT_EQ(gameState.scriptPos, 280);
    }
}

// The clear bonus: 10000 points and a caption in the slot after the stage's,
// the points even with no caption slot free, nothing once the player was hit.
TEST_F(ScriptTest, ClearBonus)
{
    struct Case {
        int stage, pos, stageCaption;
        bool hit, captionsFull;
        int points, captionsAdded;
    };
    const Case cases[] = {
        {1, 271, CaptionStageClear, false, false, 10000, 2},
        {3, 246, CaptionComplete, false, false, 10000, 2},
        {1, 271, CaptionStageClear, false, true, 10000, 0},
        {2, 351, CaptionStageClear, true, false, 0, 1},
        {3, 246, CaptionComplete, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.stage << " hit " << c.hit << " full " << c.captionsFull);
        for (Caption& caption : captions)
            caption.life = c.captionsFull ? 5 : 0;
        playerHitFlag = c.hit ? 1 : 0;
        gameState.score = 100;
        StandAt(c.stage, c.pos);
        StepStageScript();
        EXPECT_EQ(gameState.score, 100 + c.points);
        EXPECT_EQ(CaptionsInUse() - (c.captionsFull ? CaptionCount : 0), c.captionsAdded);
        if (c.captionsAdded >= 1) {
            EXPECT_EQ(captions[0].kind, c.stageCaption);
        }
        if (c.captionsAdded == 2) {
            EXPECT_EQ(captions[1].kind, CaptionClearBonus);
            EXPECT_EQ(captions[1].life, 180);
            EXPECT_EQ(captions[1].halfHeight, 17);
            EXPECT_EQ(captions[1].closeSpeed, 1);
        }
        EXPECT_EQ(gameState.scriptPos, c.pos + 1);
    }
}

// The codes that show a caption, request a sound or music or fly the ship out.
TEST_F(ScriptTest, CaptionMusicAndFlightCodes)
{
    constexpr int None = -1;
    struct Case {
        int code, kind, life, halfHeight, closeSpeed, sound, music, flight;
    };
    const Case cases[] = {
        {CodeStageCaption1, CaptionStage1, 180, 26, 2, 0, 0, None},
        {CodeStageCaption2, CaptionStage2, 180, 26, 2, 0, 0, None},
        {CodeStageCaption3, CaptionStage3, 180, 22, 2, 0, 0, None},
        {CodeWarningBehind, CaptionWarningBehind, 180, 11, 1, SoundWarning, 0, None},
        {CodeBossWarning, CaptionBossWarning, 250, 22, 2, 0, MusicAlarm, None},
        {CodeComplete, CaptionComplete, 1000, 24, 1, 0, 0, None},
        {CodeStageClear, CaptionStageClear, 180, 19, 1, 0, 0, None},
        {CodeBossMusic, None, 0, 0, 0, 0, MusicBoss, None},
        {CodeLastBossMusic, None, 0, 0, 0, 0, MusicLastBoss, None},
        {CodeFinalFlyOut, None, 0, 0, 0, 0, MusicEnding, FlightLeavingSlow},
        {CodeFlyOut, None, 0, 0, 0, 0, 0, FlightLeavingFast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetNewGame();
        playerHitFlag = 1;
        captions[0] = {71, 72, 0, 0, 0, 0};
        gameState.soundRequest = gameState.musicRequest = 0;
        player.flight = FlightControlled;
        player.flightSpeed = player.flightTimer = 9;
        EXPECT_TRUE(RunStageCode(c.code));
        if (c.kind == None) {
            EXPECT_EQ(CaptionsInUse(), 0);
        } else {
            EXPECT_EQ(CaptionsInUse(), 1);
            const Caption expected{71, 72, c.life, c.kind, c.halfHeight, c.closeSpeed};
            EXPECT_EQ(std::memcmp(&captions[0], &expected, sizeof expected), 0);
        }
        EXPECT_EQ(gameState.soundRequest, c.sound);
        EXPECT_EQ(gameState.musicRequest, c.music);
        if (c.flight == None) {
            EXPECT_EQ(player.flight, FlightControlled);
        } else {
            EXPECT_EQ(player.flight, c.flight);
            EXPECT_EQ(player.flightSpeed, 0);
            EXPECT_EQ(player.flightTimer, 0);
        }
    }
}

// Every code from 0 to 89 has a meaning except the stall codes, which do
// nothing and keep the script where it is.
TEST_F(ScriptTest, StallCodes)
{
    auto stalls = [](int code) {
        return code == 5 || code == 6 || (code >= 40 && code <= 49) || code < 0 || code > 89;
    };
    const int outside[] = {-32768, -1, 90, 91, 32767};
    for (int code : outside) {
        StandAt(1, 0);
        EXPECT_FALSE(RunStageCode(code)) << code;
    }
    for (int code = 0; code <= 89; code++) {
        SCOPED_TRACE(code);
        ResetNewGame();
        gameState.scene = ScenePlay;
        gameState.lives = 1;
        gameState.scriptWait = 5; // a long or short wait ends at this step
        const GameState before = gameState;
        const bool moves = RunStageCode(code);
        if (code == CodeWaitNoEnemy || code == CodeWaitLong || code == CodeWaitShort)
            EXPECT_TRUE(moves);
        else
            EXPECT_EQ(moves, !stalls(code));
        if (stalls(code)) {
            EXPECT_EQ(std::memcmp(&before, &gameState, sizeof before), 0);
            EXPECT_EQ(CaptionsInUse(), 0);
            for (const Enemy& enemy : enemies)
                EXPECT_EQ(enemy.state, EnemyFree);
        }
    }
}

// The position never leads outside the script: the last entry holds it, and a
// position outside the table reads nothing.
TEST_F(ScriptTest, ReadsStayInsideTheScript)
{
    StandAt(1, 299);
    for (int step = 0; step < 20; step++)
        StepStageScript();
    EXPECT_EQ(gameState.scriptPos, 299);
    EXPECT_EQ(gameState.scriptCode, CodeWaitLong);

    StandAt(2, 379);
    for (int step = 0; step < 20; step++)
        StepStageScript();
    EXPECT_EQ(gameState.scriptPos, 379);

    const int outside[][2] = {{1, 300}, {3, 300}, {2, 380}, {1, -1}, {2, 100000}};
    for (const auto& at : outside) {
        SCOPED_TRACE(at[1]);
        StandAt(at[0], at[1]);
        gameState.scriptCode = 1234;
        gameState.scriptDivider = 6;
        StepStageScript();
        EXPECT_EQ(gameState.scriptDivider, 0);
        EXPECT_EQ(gameState.scriptPos, at[1]);
        EXPECT_EQ(gameState.scriptCode, 1234);
    }
}

} // namespace
