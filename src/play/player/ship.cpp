// The ship on the screen: the white frames after a hit, the rings and the
// barrier while invincible, and the picture of its form, tilt, roll or change.
#include "common/asset_handles.h"
#include "platform/platform.h"
#include "play/player/player.h"

namespace {

// First picture of each form in a ship's run of 44 pictures.
constexpr int FormAPictures = 0, FormBPictures = 12, ChangePictures = 24;
constexpr int SecondShipPictures = 44;
constexpr int LastChangeFrame = 19;

void DrawShip(int firstPicture, double turn)
{
    const int index = firstPicture + player.spriteBase + player.frame;
    DrawRotaGraph(player.x, player.y, 1.0, turn, PictureAt(sprites100, index), 1, 0);
}

// Draws the change picture and steps the change; the new form holds from the
// next frame on.
void DrawChange()
{
    DrawShip(ChangePictures, RollTurn(player.spinAngle));
    if (player.form == FormChangingToB) {
        player.frame += 1;
        if (player.frame > LastChangeFrame) {
            player.frame = 6;
            player.form = FormB;
        }
    } else {
        player.frame -= 1;
        if (player.frame < 0) {
            player.frame = 6;
            player.form = FormA;
            player.orbitAngle = 0;
        }
    }
    if (player.spinMode != SpinNone)
        RollToLevel(30);
}

} // namespace

void CountDownInvincibility()
{
    if (player.invincibleTime > 0)
        player.invincibleTime -= 1;
    const int t = player.invincibleTime;
    if (t > 100 || t == 95 || t == 90)
        DrawBox(0, 0, ScreenWidth, ScreenHeight, MakeColor(255, 255, 255), 1);
}

void DrawPlayer()
{
    const int t = player.invincibleTime;
    if (t > 0) {
        const unsigned int green = MakeColor(20, 250, 10);
        DrawCircle(player.x, player.y, (180 - t) * 9, green, 0);
        DrawCircle(player.x, player.y, (180 - t) * 15, green, 0);
    }
    player.spriteBase = gameState.shipType == 1 ? SecondShipPictures : 0;
    switch (player.form) {
    case FormA:
        DrawShip(FormAPictures, player.spinMode == SpinNone ? 0.0 : RollTurn(player.spinAngle));
        break;
    case FormB:
        DrawShip(FormBPictures, 0.0);
        break;
    case FormChangingToB:
    case FormChangingToA:
        DrawChange();
        break;
    }
    if (t > 0 && t % 2 == 1) {
        SetBlendMode(BlendAlpha, 254);
        DrawRotaGraph(player.x, player.y, 1.1, 0.0, shi001, 1, 0);
        SetBlendMode(BlendNone, 0);
    }
}
