/*
 * Holds the scene machine and the helpers that the scene steps share: the button test, the
 * press-or-idle exit rule and the translucent fill. RunScene runs the step of the current scene
 * once per frame. Play frames go to RunPlayFrame, and a play frame that ends in the ranking saves
 * the finished game in that same frame.
 */
#include "shell/scenes.h"

#include "common/records.h"
#include "platform/platform.h"
#include "play/play.h"
#include "shell/ranking.h"
#include "shell/save_files.h"
#include "shell/scene_steps.h"

bool AnyButtonDown()
{
    return (padBits & PadAnyButton) != 0;
}

bool PressOrIdleLeaves(int idleFrames)
{
    if (AnyButtonDown()) {
        // A held button counts sceneTimer up. While buttonLatch is set, the press cannot leave
        // until a frame with no button down clears the latch.
        gameState.sceneTimer += 1;
        // Leaving by a press skips this frame's idle count, so every scene
        // after it starts its own count from 0.
        if (gameState.sceneTimer > 10 && gameState.buttonLatch == 0)
            return true;
    } else {
        gameState.buttonLatch = 0;
    }
    gameState.idleTimer += 1;
    return gameState.idleTimer > idleFrames;
}

void FillTranslucent(int x1, int y1, int x2, int y2, unsigned int color, int opacity)
{
    // The blend mode is reset after the box, so whatever is drawn next is opaque again.
    SetBlendMode(BlendAlpha, opacity);
    DrawBox(x1, y1, x2, y2, color, 1);
    SetBlendMode(BlendNone, 0);
}

void RunScene()
{
    switch (gameState.scene) {
    case SceneTitle:
        StepTitle();
        break;
    case SceneStageStart:
        StepStageStart();
        break;
    case ScenePlay:
        RunPlayFrame();
        // Only the ending leaves the play for the ranking: the game is won.
        if (gameState.scene == SceneRanking) {
            ScoreRecord ranked[ScoreTableRecords];
            // The ranking to be is built on a copy before the ranking scene takes the score. Null
            // is passed when the score takes no row, so only the replay is saved.
            SaveFinishedGame(RankingWithScore(ranked) ? &ranked : nullptr);
        }
        break;
    case SceneGameOver:
        StepGameOver();
        break;
    case SceneRanking:
        StepRanking();
        break;
    case SceneToShipSelect:
        StepToShipSelect();
        break;
    case SceneShipSelect:
        StepShipSelect();
        break;
    case SceneToTitle:
        StepToTitle();
        break;
    case SceneDemoStart:
        StepDemoStart();
        break;
    case SceneCloseRanking:
        StepCloseRanking();
        break;
    case SceneOpenRanking:
        StepOpenRanking();
        break;
    case SceneGameStart:
        StepGameStart();
        break;
    default:
        break;
    }
}
