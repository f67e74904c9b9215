// The player's shots: the table of kinds, taking a slot, and the flight of
// every shot until it leaves the screen's surroundings.
#include "common/asset_handles.h"
#include "common/trig.h"
#include "platform/platform.h"
#include "play/player/player.h"

namespace {

struct ShotLook {
    int picture;       // entry of the 32 set
    bool alongHeading; // moves along its heading and is drawn turned by its spin
    int half;          // half box, the same both ways
    int damage;
};

// Kinds 0..7; the last four are the first four on the last life.
constexpr ShotLook shotLooks[] = {
    {0, false, 8, 2}, // ShotMain: 32_001
    {1, false, 6, 1}, // ShotOption: 32_002
    {0, true, 8, 2},  // ShotSpread
    {1, true, 6, 1},  // ShotSpreadOption
    {4, false, 8, 4}, // ShotMainStrong: 32_005
    {3, false, 6, 2}, // ShotOptionStrong: 32_004
    {4, true, 8, 4},  // ShotSpreadStrong
    {3, true, 6, 2},  // ShotSpreadOptionStrong
};
constexpr int StrongerKinds = 4;
constexpr int ShotSpeed = 30;
constexpr int KeepLeft = -32, KeepRight = 672, KeepTop = -32, KeepBottom = 512;

const ShotLook* FindShotLook(int kind)
{
    return kind >= 0 && kind < static_cast<int>(std::size(shotLooks)) ? &shotLooks[kind] : nullptr;
}

void MoveShot(PlayerShot& shot, const ShotLook& look)
{
    double turn = 0.0;
    if (look.alongHeading) {
        shot.x += static_cast<int>(TableSin(shot.heading) * ShotSpeed);
        shot.y += static_cast<int>(TableCos(shot.heading) * ShotSpeed);
        turn = RollTurn(shot.spin);
    } else {
        shot.x += ShotSpeed;
    }
    DrawRotaGraph(shot.x, shot.y, 1.0, turn, PictureAt(sprites32, look.picture), 1, 0);
}

} // namespace

PlayerShot* SpawnPlayerShot(int kind, int x, int y, int halfW, int halfH, int damage)
{
    PlayerShot* shot = FirstFreeSlot(playerShots, PlayerShotInUse);
    if (!shot)
        return nullptr;
    shot->active = 1;
    shot->x = x;
    shot->y = y;
    shot->kind = kind;
    shot->halfW = halfW;
    shot->halfH = halfH;
    shot->damage = damage;
    return shot;
}

PlayerShot* FirePlayerShot(int kind, int x, int y)
{
    if (gameState.lives == 0)
        kind += StrongerKinds;
    const ShotLook* look = FindShotLook(kind);
    if (look == nullptr)
        return nullptr;
    return SpawnPlayerShot(kind, x, y, look->half, look->half, look->damage);
}

void UpdatePlayerShots()
{
    for (PlayerShot& shot : playerShots) {
        if (shot.active != 1)
            continue;
        if (const ShotLook* look = FindShotLook(shot.kind))
            MoveShot(shot, *look);
        else if (shot.kind >= ShotBeamWide && shot.kind <= ShotBeamNarrow)
            UpdateBeamShot(shot);
        // Tested after the move and the drawing, so a shot is seen once out there.
        if (shot.y < KeepTop || shot.y > KeepBottom || shot.x < KeepLeft || shot.x > KeepRight)
            shot.active = 0;
    }
}
