/*
 * Draws the score bar in every frame: both label pictures, the current score, the higher of that
 * score and the table's top score, and the spare-life icons.
 */
#include "common/asset_handles.h"
#include "common/records.h"
#include "platform/platform.h"
#include "shell/digits.h"
#include "shell/frame_loop.h"

#include <cstdio>
#include <cstring>

namespace {

void DrawNumber(int x, int value)
{
    std::snprintf(digitText, sizeof digitText, "%d", value);
    DrawDigits(x, -7, digitText, static_cast<int>(std::strlen(digitText)), 0);
}

} // namespace

void DrawHud()
{
    DrawGraph(1, 0, sco_0, 1);
    DrawGraph(300, 0, sco_1, 1);
    DrawNumber(87, gameState.score);
    const int best = scoreTable[0].score;
    DrawNumber(444, gameState.score > best ? gameState.score : best);
    // The last life (0) shows no icon.
    if (gameState.lives >= 1 && gameState.lives <= 6) {
        // The icons sit 103 px apart from x 0; more than six lives shows none.
        for (int i = 0; i < gameState.lives; i++) {
            DrawGraph(103 * i, 454, shi, 1);
        }
    }
}
