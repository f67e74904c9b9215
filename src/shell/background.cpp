/*
 * Paints the current stage's far and near layers, far first, each twice 640 px apart so one copy
 * fills what the other leaves as it slides; only the near layer's position moves here.
 */
#include "common/asset_handles.h"
#include "common/records.h"
#include "platform/platform.h"
#include "shell/frame_loop.h"

void DrawBackground()
{
    gameState.scrollDivider += 1;
    // The near layer moves 1 px every second frame and wraps from -1 to 639.
    if (gameState.scrollDivider > 1) {
        gameState.scrollDivider = 0;
        gameState.nearScrollX -= 1;
        if (gameState.nearScrollX < 0) {
            gameState.nearScrollX = 639;
        }
    }
    // A stage outside 1..3 has no layers: draw none rather than read past the tables.
    const int layer = gameState.stage - 1;
    if (layer < 0 || layer >= StageLayerCount) {
        return;
    }
    DrawGraph(gameState.farScrollX, 0, farLayers[layer], 1);
    DrawGraph(gameState.farScrollX - 640, 0, farLayers[layer], 1);
    DrawGraph(gameState.nearScrollX, 0, nearLayers[layer], 1);
    DrawGraph(gameState.nearScrollX - 640, 0, nearLayers[layer], 1);
}
