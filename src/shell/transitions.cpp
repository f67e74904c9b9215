// The short scenes between the others: four dark frames on the way to the
// ship select, into play and back to the title, and the framed opening and
// closing of the ranking.
#include "common/records.h"
#include "platform/platform.h"
#include "shell/scene_steps.h"

namespace {

constexpr int DarkMusicFrame = 2; // the music is asked for in the second dark frame
constexpr int DarkLastFrame = 3;  // hand over when the timer exceeds this
constexpr int FrameLastStep = 22; // the ranking frames open and close over 23 frames

// Hides the background and HUD; returns the frame count after this frame.
int DarkFrame()
{
    DrawBox(0, 0, 640, 480, MakeColor(10, 10, 10), 1);
    gameState.sceneTimer += 1;
    return gameState.sceneTimer;
}

} // namespace

void StepToShipSelect()
{
    int t = DarkFrame();
    if (t == DarkMusicFrame)
        gameState.musicRequest = MusicInterlude;
    if (t > DarkLastFrame) {
        gameState.scene = SceneShipSelect;
        gameState.buttonLatch = 1;
        gameState.sceneTimer = 0;
        gameState.sceneFlag = 0;
        player.x = 120;
    }
}

void StepStageStart()
{
    int t = DarkFrame();
    if (t == DarkMusicFrame && gameState.stage >= 1 && gameState.stage <= 3)
        gameState.musicRequest = MusicStage1 + gameState.stage - 1;
    if (t > DarkLastFrame) {
        // sceneTimer keeps its 4 into play on purpose.
        gameState.scene = ScenePlay;
        player.x = -500;
    }
}

void StepToTitle()
{
    int t = DarkFrame();
    if (t == DarkMusicFrame)
        gameState.musicRequest = MusicTitle;
    if (t > DarkLastFrame) {
        gameState.scene = SceneTitle;
        gameState.stage = 1;
        gameState.buttonLatch = 1;
        gameState.sceneTimer = 0;
        gameState.sceneFlag = 0;
    }
}

void StepOpenRanking()
{
    int t = gameState.sceneTimer;
    unsigned int green = MakeColor(45, 255, 45);
    DrawBox(320 + 8 * t, 240 + 5 * t, 320 - 8 * t, 240 - 5 * t, green, 0);
    DrawBox(320 + 13 * t, 240 + 10 * t, 320 - 13 * t, 240 - 10 * t, green, 0);
    if (titleVariant == 0)
        DrawTitleLayout1();
    gameState.sceneTimer += 1;
    if (gameState.sceneTimer > FrameLastStep) {
        gameState.scene = SceneRanking;
        gameState.sceneTimer = 0;
        gameState.sceneFlag = 0;
    }
}

void StepCloseRanking()
{
    int t = gameState.sceneTimer;
    unsigned int blue = MakeColor(2, 22, 182);
    DrawBox(8 * t, 5 * t, 640 - 8 * t, 480 - 5 * t, blue, 0);
    DrawBox(13 * t, 10 * t, 640 - 13 * t, 480 - 10 * t, blue, 0);
    gameState.sceneTimer += 1;
    if (gameState.sceneTimer > FrameLastStep) {
        gameState.scene = SceneToTitle;
        gameState.sceneTimer = 0;
    }
}
