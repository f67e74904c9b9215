// The ship's explosion and the hand-over to the game-over scene.
#include "common/captions.h"
#include "play/hits_fixture.h"
#include "play/play.h"
#include "play/player/player.h"

namespace {

using PlayerDeath = HitsTest;

// Frames 1 to 47 show BOM_001 .. BOM_016 (three frames each, the first two)
// at the ship, growing by 0.07 added in double precision and kept as a float;
// the 48th frame draws nothing and enters game over.
TEST_F(PlayerDeath, ExplosionThenGameOver)
{
    player.x = 250;
    player.y = 140;
    player.frame = 0;
    player.deathScale = 0.0f;
    gameState.lives = -1;
    TakeDrawCalls();
    double grown = 0.0;
    for (int frame = 1; frame <= 47; frame++) {
        RunPlayerDeath();
        const std::vector<DrawCall> calls = TakeDrawCalls();
        ASSERT_EQ(calls.size(), 1u) << frame;
        char name[16];
        std::snprintf(name, sizeof name, "BOM_%03d", 1 + frame / 3);
        EXPECT_EQ(calls[0].picture, name) << frame;
        EXPECT_EQ(calls[0].x, 250);
        EXPECT_EQ(calls[0].y, 140);
        EXPECT_EQ(calls[0].angle, 0.0);
        grown = static_cast<float>(grown + 0.07);
        EXPECT_EQ(calls[0].scale, grown + 1.0) << frame;
        EXPECT_EQ(gameState.scene, ScenePlay);
    }
    EXPECT_EQ(player.frame, 47);

    captions[3].life = 20;
    laserImpacts[60].active = 1;
    player.optionX[1] = 123;
    gameState.fireCycle = 4;
    gameState.sceneTimer = 9;
    gameState.idleTimer = 9;
    RunPlayerDeath();
    EXPECT_TRUE(TakeDrawCalls().empty());
    EXPECT_EQ(gameState.scene, SceneGameOver);
    EXPECT_EQ(player.x, -350);
    EXPECT_EQ(player.y, 240);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(player.optionX[i], -200);
        EXPECT_EQ(player.optionY[i], -200);
    }
    EXPECT_EQ(gameState.buttonLatch, 1);
    EXPECT_EQ(gameState.sceneTimer, 0);
    EXPECT_EQ(gameState.idleTimer, 0);
    EXPECT_EQ(captions[3].life, 0);
    EXPECT_EQ(laserImpacts[60].active, 0);
    EXPECT_EQ(gameState.replayEnd, 1);
}

// The third growth step in double precision differs from a float sum.
TEST_F(PlayerDeath, GrowthAddedInDoublePrecision)
{
    player.frame = 0;
    player.deathScale = 0.0f;
    for (int frame = 0; frame < 3; frame++)
        RunPlayerDeath();
    EXPECT_EQ(player.deathScale, 0.209999993f);
    EXPECT_NE(player.deathScale, 0.07f + 0.07f + 0.07f);
}

// A fatal hit in any form, flight and roll: the explosion runs its 47 frames
// and game over comes exactly 48 frames after the hit, whatever the flight
// and roll steps would do to the ship's picture step; the fly-outs still
// carry the dying ship along.
TEST_F(PlayerDeath, GameOverFortyEightFramesAfterTheHitInEveryState)
{
    const int forms[] = {FormA, FormB, FormChangingToB, FormChangingToA};
    const int flights[] = {FlightEntering, FlightControlled, FlightLeavingFast, FlightLeavingSlow};
    const int spins[] = {SpinNone, SpinDown, SpinUp, SpinHeld};
    for (int form : forms) {
        for (int flight : flights) {
            for (int spin : spins) {
                SCOPED_TRACE(form * 100 + flight * 10 + spin);
                ZeroAllRecords();
                BuildTrigTables();
                gameState.scene = ScenePlay;
                gameState.stage = 1;
                gameState.lives = 0;
                gameState.moveSpeed = 4;
                player.form = form;
                player.flight = flight;
                player.frame = form == FormChangingToA ? 14 : 11;
                player.x = flight == FlightEntering ? -500 : 300;
                player.y = 240;
                player.flightSpeed = flight == FlightEntering ? 38 : 0;
                player.flightTimer = flight == FlightEntering ? 76 : 0;
                player.spinMode = spin;
                player.spinAngle = spin == SpinNone ? 0.0f : 30.0f;
                player.spinComplement = 60.0f - player.spinAngle;
                // Covers the whole field: it touches the ship wherever it flies.
                Alive(0, 320, 240, 9999999, 14, 2000, 2000); // a class without pictures

                int gameOverFrame = 0;
                int hitFrame = 0;
                int xAtHit = 0;
                int lastDeathX = 0;
                for (int frame = 1; frame <= 60 && gameOverFrame == 0; frame++) {
                    gameState.scriptDivider = 0; // the script holds still
                    padBits = PadButton1 | PadButton3 | PadRight;
                    RunPlayFrame();
                    if (hitFrame == 0 && gameState.lives < 0) {
                        hitFrame = frame;
                        xAtHit = player.x;
                    }
                    if (gameState.scene == SceneGameOver)
                        gameOverFrame = frame;
                    else
                        lastDeathX = player.x;
                }
                EXPECT_EQ(hitFrame, 1);
                EXPECT_EQ(gameOverFrame, hitFrame + 48);
                if (flight == FlightLeavingFast || flight == FlightLeavingSlow) {
                    EXPECT_GT(lastDeathX, xAtHit);
                }
            }
        }
    }
}

} // namespace
