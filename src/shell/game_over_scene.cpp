// The game-over picture over the stage, which goes on without the player.
#include "common/asset_handles.h"
#include "common/captions.h"
#include "common/records.h"
#include "platform/platform.h"
#include "play/play.h"
#include "shell/ranking.h"
#include "shell/save_files.h"
#include "shell/scene_steps.h"

namespace {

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
    // The idle count starts at game over and runs in every frame here.
    const bool firstFrame = gameState.idleTimer == 0;
    inputMode = InputLive; // ends a recording
    saveReplayOnExit = 1;  // set as ever, though no save reads it now: saved states hold it
    // The recording is whole once it has taken this frame's word.
    if (firstFrame) {
        ScoreRecord ranked[ScoreTableRecords];
        SaveFinishedGame(RankingWithScore(ranked) ? &ranked : nullptr);
    }

    StepScriptDivider();
    UpdateEnemies();
    UpdateEnemyBullets();

    DrawExtendGraph(191, 200, 449, 243, gover, 1);

    // sceneTimer counts the frames with a button down since game over and is
    // never reset here, so a press counts from the eleventh such frame.
    if (PressOrIdleLeaves(GameOverIdleFrames))
        LeaveGameOver();
}
