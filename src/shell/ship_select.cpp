// The ship select before every stage: choose with up and down, confirm with a
// button, and the chosen ship flies off to the right over a band of lit bars.
#include <initializer_list>

#include "common/asset_handles.h"
#include "common/records.h"
#include "platform/platform.h"
#include "play/play.h"
#include "shell/scene_steps.h"

namespace {

constexpr int CursorLastStep = 25; // the cursor pulse runs 0..26 and starts over
constexpr int FlyOffEndX = 980;
constexpr int ShipHomeX = 120;
constexpr int ShipRowY[2] = {112, 343};
constexpr int FlameRowY[2] = {107, 343}; // ship 0's flame sits 5 pixels above its row

int ShipPicture(int ship)
{
    return ship == 0 ? sprites100[43] : sprites100[87]; // 100_044, 100_088
}

void DrawCentred(int x, int y, int picture)
{
    DrawRotaGraph(x, y, 1.0, 0.0, picture, 1, 0);
}

void DrawBackdrop()
{
    DrawBox(0, 0, 640, 480, MakeColor(11, 11, 11), 1);
    unsigned int rule = MakeColor(10, 100, 175);
    for (int y : {27, 30, 450, 453})
        DrawLine(0, y, 640, y, rule);
    DrawCentred(320, 240, sele_logo);
    DrawCentred(120, 160, WEX_LOGO);
    DrawCentred(120, 390, NUP_LOGO);
}

void DrawCursor()
{
    int t = gameState.sceneTimer;
    int top = gameState.shipType == 0 ? 105 : 330;
    int bottom = top + 40;
    // The corners move 2 pixels outward per pulse step. For ship 0 at t 0 the box spans x 90..150
    // and y 105..145; at t 26 it spans x 38..202 and y 53..197.
    DrawBox(150 + 2 * t, bottom + 2 * t, 90 - 2 * t, top - 2 * t, MakeColor(45, 255, 255), 0);
}

void DrawLitBand()
{
    // shipType 1 moves the band down 240 pixels, under the lower ship.
    int r = 240 * gameState.shipType;
    unsigned int barEdge = MakeColor(0, 100, 30);
    unsigned int barLit = MakeColor(0, 220, 150);
    unsigned int bright = MakeColor(10, 200, 175);
    unsigned int dim = MakeColor(10, 100, 125);
    unsigned int faint = MakeColor(10, 50, 55);
    // This draws 17 bars 30 pixels apart; the last one spans x 630..645.
    for (int k = 0; k <= 16; k++) {
        DrawBox(150 + 30 * k, 90 + r, 165 + 30 * k, 120 + r, barEdge, 1);
        DrawBox(152 + 30 * k, 92 + r, 163 + 30 * k, 118 + r, barLit, 1);
        DrawLine(150, 75 + r, 640, 75 + r, bright);
        DrawLine(150, 135 + r, 640, 135 + r, bright);
        DrawLine(150, 74 + r, 640, 74 + r, dim);
        DrawLine(150, 136 + r, 640, 136 + r, dim);
        DrawLine(150, 73 + r, 640, 73 + r, dim);
        DrawLine(150, 137 + r, 640, 137 + r, faint);
    }
}

void FlyOff()
{
    // Any shipType other than 0 flies the lower ship.
    int chosen = gameState.shipType == 0 ? 0 : 1;
    gameState.sceneTimer += 1;
    // Speed grows with the timer: on frame n the ship moves n / 4 pixels, which is 0 on frames
    // 1..3 and 1 on frames 4..7. Starting from x 120, it first passes FlyOffEndX on frame 84 (120
    // + 861 = 981).
    player.x += gameState.sceneTimer / 4;
    // The flame shows on one frame in three (timer 1, 4, 7, …) so it flickers, 70 pixels behind
    // the ship's centre.
    if (gameState.sceneTimer % 3 == 1)
        DrawCircle(player.x - 70, FlameRowY[chosen], 39, MakeColor(250, 250, 10), 1);
    DrawCentred(player.x, ShipRowY[chosen], ShipPicture(chosen));
    // The ship that was not chosen stays at its home position.
    DrawCentred(ShipHomeX, ShipRowY[1 - chosen], ShipPicture(1 - chosen));
}

} // namespace

void StepShipSelect()
{
    DrawBackdrop();

    // The choice is frozen once it has been confirmed (sceneFlag 1).
    if (gameState.sceneFlag == 0) {
        if (padBits & PadUp)
            gameState.shipType = 0;
        if (padBits & PadDown)
            gameState.shipType = 1; // both held: the lower ship
    }

    if (AnyButtonDown()) {
        // Only a press made after every button was let go confirms, and only once. Resetting
        // sceneTimer makes it count the fly-off frames instead of the cursor pulse.
        if (gameState.buttonLatch == 0 && gameState.sceneFlag == 0) {
            gameState.sceneTimer = 0;
            gameState.sceneFlag = 1;
            gameState.buttonLatch = 1;
            gameState.soundRequest = SoundConfirm;
        }
    } else {
        gameState.buttonLatch = 0;
    }

    if (gameState.sceneFlag == 0) {
        DrawCursor();
        if (gameState.sceneTimer > CursorLastStep)
            gameState.sceneTimer = 0;
        else
            gameState.sceneTimer += 1;
        DrawCentred(ShipHomeX, ShipRowY[0], ShipPicture(0));
        DrawCentred(ShipHomeX, ShipRowY[1], ShipPicture(1));
    } else {
        DrawLitBand();
        FlyOff();
    }

    // This check runs every frame, and the scene ends once the ship is past x 980. On stage 1,
    // ResetNewGame runs before the stage starts.
    if (player.x > FlyOffEndX) {
        if (gameState.stage == 1)
            ResetNewGame();
        gameState.sceneTimer = 0;
        gameState.scene = SceneStageStart;
    }
}
