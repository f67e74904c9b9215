// The ranking: a panel with a sweeping scan line over the table.
#include "common/records.h"
#include "platform/platform.h"
#include "shell/ranking.h"
#include "shell/scene_steps.h"

namespace {

constexpr int ScanStep = 10;
constexpr int ScanTurnLeft = 680;  // the line turns back beyond this x
constexpr int ScanTurnRight = -40; // and forward again below this one
constexpr int RankingIdleFrames = 1100;

void LeaveRanking()
{
    gameState.scene = SceneCloseRanking;
    gameState.buttonLatch = 1;
    gameState.sceneTimer = 0;
    gameState.idleTimer = 0;
    gameState.score = 0;
    rankingInserted = 0;
}

void DrawScanLine()
{
    int t = gameState.sceneTimer;
    // The fainter lines trail behind the direction of travel.
    int behind = gameState.sceneFlag == 0 ? -1 : 1;
    DrawLine(t, 40, t, 430, MakeColor(13, 185, 13));
    DrawLine(t + behind * 10, 40, t + behind * 10, 430, MakeColor(13, 100, 13));
    DrawLine(t + behind * 20, 40, t + behind * 20, 430, MakeColor(13, 56, 13));
}

} // namespace

void StepRanking()
{
    FillTranslucent(50, 35, 590, 435, MakeColor(20, 20, 3), 120);
    unsigned int edge = MakeColor(2, 22, 182);
    DrawBox(45, 35, 595, 435, edge, 0);
    DrawBox(50, 30, 590, 440, edge, 0);

    DrawScanLine();
    if (gameState.sceneFlag == 0)
        gameState.sceneTimer += ScanStep;
    else
        gameState.sceneTimer -= ScanStep;
    if (gameState.sceneTimer < ScanTurnRight)
        gameState.sceneFlag = 0;
    if (gameState.sceneTimer > ScanTurnLeft)
        gameState.sceneFlag = 1;

    DrawRanking();

    // sceneTimer is the scan line's x here: a held button pushes the line one
    // pixel further, and a press leaves only with the line right of x 10.
    if (PressOrIdleLeaves(RankingIdleFrames))
        LeaveRanking();
}
