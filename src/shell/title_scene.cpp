// The title with its two layouts and its idle turn, and the two ways out of it
// that close a frame over the screen: the game start and the demo start.
#include "common/asset_handles.h"
#include "common/captions.h"
#include "common/records.h"
#include "platform/platform.h"
#include "shell/scene_steps.h"

namespace {

constexpr int TitleIdleFrames = 850; // the title leaves when its idle count exceeds this
constexpr int StartCloseFrames = 28; // a start hands over when its timer exceeds this

// The blue frame that closes in from the screen's edge while a start runs.
void DrawClosingFrame()
{
    int t = gameState.sceneTimer;
    DrawBox(10 * t, 10 * t, 640 - 10 * t, 480 - 10 * t, MakeColor(45, 45, 255), 0);
}

void LeaveStart()
{
    gameState.scene = SceneToShipSelect;
    gameState.shipType = 0;
    gameState.buttonLatch = 1;
    gameState.sceneTimer = 0;
    gameState.sceneFlag = 0;
    player.x = 120;
}

} // namespace

void DrawTitleLayout0()
{
    FillTranslucent(30, 70, 610, 425, MakeColor(12, 2, 32), 120);
    unsigned int edge = MakeColor(2, 22, 182);
    DrawBox(25, 70, 615, 425, edge, 0);
    DrawBox(30, 65, 610, 430, edge, 0);
    DrawGraph(50, 100, tit_0, 1);
    DrawGraph(140, 233, stfo_0, 1);
    DrawGraph(200, 278, stfo_1, 1);
    DrawGraph(165, 370, stfo_2, 1);
}

void DrawTitleLayout1()
{
    FillTranslucent(0, 0, 640, 480, MakeColor(2, 2, 2), 160);
    unsigned int white = MakeColor(255, 255, 255);
    DrawBox(25, 35, 615, 200, white, 1);
    DrawBox(25, 280, 615, 445, white, 1);
    DrawGraph(23, 212, tit_1, 1);
    DrawGraph(140, 313, stfo_3, 1);
    SetDrawBrightness(255, 255, 255);
}

void StepTitle()
{
    if (titleVariant == 0)
        DrawTitleLayout0();
    else
        DrawTitleLayout1();

    if (!AnyButtonDown())
        gameState.buttonLatch = 0;

    if (AnyButtonDown() && gameState.buttonLatch == 0) {
        gameState.scene = SceneGameStart;
        gameState.idleAlternate = 0;
        gameState.buttonLatch = 1;
        gameState.transformLatch = 1;
        gameState.soundRequest = SoundGameStart;
        gameState.sceneTimer = 0;
        if (titleVariant == 0) {
            // The pieces of layout 0 close as captions while the frame closes in.
            SpawnCaption(CaptionTitle, 16, 48, 3);
            SpawnCaption(CaptionTitleLine1, 16, 24, 2);
            SpawnCaption(CaptionTitleLine2, 16, 24, 2);
            SpawnCaption(CaptionTitleLine3, 16, 13, 1);
        }
        titleVariant ^= 1;
    }

    // Counts in the frame of a press too: a press in the last idle frame is
    // overridden by the idle turn (and, having cleared idleAlternate, leads to
    // the demo).
    gameState.idleTimer += 1;
    if (gameState.idleTimer > TitleIdleFrames) {
        if (gameState.idleAlternate == 0) {
            gameState.idleAlternate = 1;
            gameState.scene = SceneDemoStart;
            gameState.replayEnd = 0;
        } else {
            gameState.idleAlternate = 0;
            gameState.scene = SceneOpenRanking;
        }
        gameState.buttonLatch = 1;
        gameState.transformLatch = 1;
        gameState.sceneTimer = 0;
        gameState.idleTimer = 0;
        titleVariant ^= 1;
    }
}

void StepGameStart()
{
    gameState.sceneTimer += 1;
    if (gameState.sceneTimer > StartCloseFrames) {
        gameState.stage = 1;
        inputMode = InputRecord;
        replayLength = 0;
        LeaveStart();
    }
    if (titleVariant == 0)
        DrawTitleLayout1();
    DrawClosingFrame();
}

void StepDemoStart()
{
    gameState.sceneTimer += 1;
    if (gameState.sceneTimer > StartCloseFrames) {
        inputMode = InputPlayback;
        replayCursor = 0;
        gameState.lives = 2; // shown by the HUD until the new-game reset
        LeaveStart();
    }
    DrawClosingFrame();
}
