#include "shell/scenes.h"

#include "common/records.h"
#include "play/play.h"
#include "shell/scene_steps.h"

bool AnyButtonDown()
{
    return (padBits & PadAnyButton) != 0;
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
        // An unknown scene value runs nothing, as before.
        break;
    }
}
