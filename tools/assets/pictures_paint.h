// The painters behind PaintPicture, one family of pictures per file. Each
// returns an empty canvas (width 0) for a picture it does not paint.
#pragma once

#include "assets/canvas.h"
#include "assets/picture_list.h"

Canvas PaintTextPicture(const PictureEntry& pic);       // digits, words, HUD panels
Canvas PaintPlayerPicture(const PictureEntry& pic);     // ships, options, barrier, sight
Canvas PaintEnemyPicture(const PictureEntry& pic);      // small and medium enemies, items
Canvas PaintBossPicture(const PictureEntry& pic);       // bosses, big ships, rocks, turrets
Canvas PaintEffectPicture(const PictureEntry& pic);     // shots, bullets, explosions, puffs
Canvas PaintBackgroundPicture(const PictureEntry& pic); // the six background layers

// Shared by several painters.
struct ShipLook {
    int type = 0;    // 0 or 1
    float morph = 0; // 0 form A .. 1 form B
    float roll = 0;  // form A bank, -1 .. 1
    float pitch = 0; // degrees, positive nose down
};
void DrawPlayerShip(Canvas& canvas, float cx, float cy, float scale, const ShipLook& look);
