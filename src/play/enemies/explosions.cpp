// An exploding slot, frame by frame: a run of 16 explosion pictures growing
// as it plays, over a fading white flash for the bosses, then the slot is free.
#include "common/asset_handles.h"
#include "common/records.h"
#include "platform/platform.h"
#include "play/enemies/enemies.h"

namespace {

constexpr int ShortExplosion = 30;
constexpr int BossExplosion = 90;
constexpr int FlashFrom = 50; // explosions longer than this flash the screen
constexpr float ExplosionGrowth = 0.03f;

// Picture = run start + frame / frameDivisor (BOM numbers from 1); scale =
// growth * explodeTime + base.
struct ExplosionLook {
    int firstNumber;
    int frameDivisor;
    double growth;
    double base;
};

ExplosionLook ExplosionLookOf(int drawClass)
{
    switch (drawClass) {
    case DrawCarrier:
        return {49, 2, 2.0, 1.3};
    case DrawDart:
        return {33, 2, 1.0, 0.5};
    case DrawStage1Boss:
    case DrawStage2Boss:
        return {17, 6, 1.0, 1.5};
    case DrawSpinTurret:
    case DrawRingGunner:
    case DrawSideGunship:
    case DrawHeavyGunship:
        return {17, 2, 1.0, 1.15};
    case DrawBigShip:
        return {17, 6, 2.2, 1.5};
    default:
        return {49, 2, 1.0, 1.0};
    }
}

int ExplosionFrames(int drawClass)
{
    switch (drawClass) {
    case DrawStage1Boss:
    case DrawStage2Boss:
    case DrawBigShip:
        return BossExplosion;
    default:
        return ShortExplosion;
    }
}

} // namespace

void DrawExplodingEnemy(Enemy& enemy)
{
    const int frames = ExplosionFrames(enemy.drawClass);
    if (frames > FlashFrom) {
        // Fades out well before the end; a negative opacity draws nothing.
        SetBlendMode(BlendAlpha, 254 - 3 * enemy.frame);
        DrawBox(0, 0, ScreenWidth, ScreenHeight, MakeColor(255, 255, 255), 1);
        SetBlendMode(BlendNone, 0);
    }
    enemy.frame += 1;
    if (enemy.frame > frames) {
        enemy.state = EnemyFree;
        return;
    }
    // Added in single precision: the scale follows the float's own rounding.
    enemy.explodeTime += ExplosionGrowth;
    const ExplosionLook look = ExplosionLookOf(enemy.drawClass);
    const int picture =
        PictureAt(explosionFrames, look.firstNumber - 1 + enemy.frame / look.frameDivisor);
    const double scale = look.growth * enemy.explodeTime + look.base;
    SetBlendMode(BlendAlpha, 254);
    DrawRotaGraph(enemy.x, enemy.y, scale, 0.0, picture, 1, 0);
    SetBlendMode(BlendNone, 0);
}
