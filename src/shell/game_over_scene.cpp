// The game-over picture over the stage, which goes on without the player.
#include "common/records.h"
#include "platform/platform.h"
#include "play/play.h"
#include "shell/assets.h"
#include "shell/captions.h"
#include "shell/scene_steps.h"

namespace {

constexpr int PressFramesNeeded = 10; // a press counts from the 11th button frame
constexpr int GameOverIdleFrames = 600;

void LeaveGameOver()
{
    gameState.scene = SceneOpenRanking;
    rankingInserted = 0;
    gameState.buttonLatch = 1;
    gameState.sceneTimer = 0;
    gameState.idleTimer = 0;
    SpawnCaption(CaptionGameOver, 17, 22, 2);
}

} // namespace

void StepGameOver()
{
    inputMode = InputLive; // ends a recording
    saveReplayOnExit = 1;

    gameState.scriptDivider += 1;
    if (gameState.scriptDivider > 5)
        StepStageScript();
    UpdateEnemies();
    UpdateEnemyBullets();

    DrawExtendGraph(191, 200, 449, 243, gover, 1);

    if (AnyButtonDown()) {
        // Counts button frames since game over; never reset here.
        gameState.sceneTimer += 1;
        if (gameState.sceneTimer > PressFramesNeeded && gameState.buttonLatch == 0) {
            LeaveGameOver();
            return;
        }
    } else {
        gameState.buttonLatch = 0;
    }

    gameState.idleTimer += 1;
    if (gameState.idleTimer > GameOverIdleFrames)
        LeaveGameOver();
}
