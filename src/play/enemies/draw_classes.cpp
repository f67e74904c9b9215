// How each draw class paints its enemy: picture run, step divisor, turn, scale
// and the drawing state around it.
#include "common/asset_handles.h"
#include "common/records.h"
#include "common/trig.h"
#include "platform/platform.h"
#include "play/enemies/enemies.h"

#include <span>

namespace {

// Where the picture's turn comes from, in degrees (clockwise on screen).
enum class Turn {
    None,
    Work9,
    Work9Times7,
    Work14,
    Back9,  // 360 - work9: counter-clockwise by work9
    Back14, // 360 - work14
};

enum class Extra {
    None,
    Tinted,      // drawn with a green-blue brightness, full brightness after
    Translucent, // the items: drawn at opacity 220, opaque after
    Corner,      // the stage-1 boss: unturned, top-left at (x - 50, y - 50), mirrorable
};

struct DrawLook {
    int drawClass;
    std::span<const int> pictures;
    int firstNumber; // file number of the class's first picture, from 1
    int frameDivisor;
    Turn turn;
    double scale;
    Extra extra;
};

const DrawLook drawLooks[] = {
    {DrawFlyer, sprites70, 1, 1, Turn::Work9Times7, 1.0, Extra::None},
    {DrawItemCarrier, sprites70, 7, 1, Turn::Work9Times7, 1.0, Extra::None},
    {DrawPassShooter, sprites80, 1, 1, Turn::Work9, 1.0, Extra::None},
    {DrawGunship, sprites80, 8, 1, Turn::None, 1.0, Extra::None},
    {DrawLoopingShooter, sprites80, 23, 1, Turn::None, 1.0, Extra::None},
    {DrawCarrier, sprites180, 1, 1, Turn::Back14, 1.0, Extra::None},
    {DrawArcFlyer, sprites80, 31, 1, Turn::Work9, 1.0, Extra::None},
    {DrawCurveFlyer, sprites70, 1, 1, Turn::Work9, 1.0, Extra::None},
    {DrawDart, sprites60, 1, 1, Turn::Back9, 1.0, Extra::None},
    {DrawStage1Boss, sprites130, 1, 2, Turn::None, 1.0, Extra::Corner},
    {DrawSpinTurret, sprites150, 20, 1, Turn::Work9, 1.0, Extra::None},
    {DrawSpiralShooter, sprites80, 38, 1, Turn::Work9, 1.0, Extra::None},
    {DrawRingGunner, sprites130, 21, 1, Turn::Work9, 1.0, Extra::None},
    {DrawStage2Boss, sprites150, 44, 1, Turn::Work9, 1.18, Extra::None},
    {DrawSwooper, sprites60, 10, 1, Turn::Work9, 1.0, Extra::None},
    {DrawBigShip, sprites180, 11, 1, Turn::Work9, 1.0, Extra::None},
    {DrawWaveShooter, sprites80, 45, 1, Turn::Work9, 1.0, Extra::None},
    {DrawSideGunship, sprites100, 99, 1, Turn::Work9, 1.3, Extra::None},
    {DrawCentreDiver, sprites100, 114, 1, Turn::Work14, 1.0, Extra::None},
    {DrawHeavyGunship, sprites130, 1, 1, Turn::Work9, 1.0, Extra::Tinted},
    {DrawDroneLauncher, sprites100, 89, 1, Turn::Work9, 1.0, Extra::None},
    // The four obstacle classes share one picture run at four scales.
    {DrawObstacle, sprites150, 1, 1, Turn::Work9, 1.0, Extra::None},
    {DrawStage1Pod, sprites55, 1, 3, Turn::Back9, 1.0, Extra::None},
    {DrawObstacleHalf, sprites150, 1, 1, Turn::Work9, 0.5, Extra::None},
    {DrawObstacleSmall, sprites150, 1, 1, Turn::Work9, 0.32, Extra::None},
    {DrawObstacleGiant, sprites150, 1, 1, Turn::Work9, 2.6, Extra::None},
    {DrawStage2Pod, sprites60, 30, 1, Turn::Back9, 1.0, Extra::None},
    {DrawItemOption, sprites65, 8, 1, Turn::None, 1.0, Extra::Translucent},
    {DrawItemExtraLife, sprites65, 1, 1, Turn::None, 1.0, Extra::Translucent},
    {DrawItemBonus, sprites65, 15, 1, Turn::None, 1.0, Extra::Translucent},
};

const DrawLook* FindDrawLook(int drawClass)
{
    for (const DrawLook& look : drawLooks) {
        if (look.drawClass == drawClass)
            return &look;
    }
    return nullptr;
}

int TurnDegrees(Turn turn, const Enemy& enemy)
{
    switch (turn) {
    case Turn::Work9:
        return enemy.work9;
    case Turn::Work9Times7:
        return enemy.work9 * 7;
    case Turn::Work14:
        return enemy.work14;
    case Turn::Back9:
        return 360 - enemy.work9;
    case Turn::Back14:
        return 360 - enemy.work14;
    case Turn::None:
        break;
    }
    return 0;
}

} // namespace

void DrawEnemy(const Enemy& enemy)
{
    const DrawLook* look = FindDrawLook(enemy.drawClass);
    if (look == nullptr)
        return;
    // The picture step comes from game data: a step outside the run draws nothing.
    const int index = look->firstNumber - 1 + enemy.frame / look->frameDivisor;
    if (index < 0 || index >= static_cast<int>(look->pictures.size()))
        return;
    const int picture = look->pictures[index];

    switch (look->extra) {
    case Extra::Corner:
        if (enemy.work13 != 0)
            DrawMirrorGraph(enemy.x - 50, enemy.y - 50, picture, 1);
        else
            DrawGraph(enemy.x - 50, enemy.y - 50, picture, 1);
        return;
    case Extra::Tinted:
        SetDrawBrightness(20, 255, 215);
        break;
    case Extra::Translucent:
        SetBlendMode(BlendAlpha, 220);
        break;
    case Extra::None:
        break;
    }
    const float radians = TurnDegrees(look->turn, enemy) * DrawRadiansPerDegree;
    DrawRotaGraph(enemy.x, enemy.y, look->scale, radians, picture, 1, 0);
    if (look->extra == Extra::Tinted)
        SetDrawBrightness(255, 255, 255);
    else if (look->extra == Extra::Translucent)
        SetBlendMode(BlendNone, 0);
}
