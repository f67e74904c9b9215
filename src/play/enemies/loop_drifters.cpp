// The loop drifters of the last stage: the looping shooters' flight, firing a
// pair of needles where the looping shooter fires one.
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/enemies/crossing_shooters.h"
#include "play/enemies/enemies.h"

namespace {

constexpr int NeedleHalfBox = 5;

// One aim for both (kept unwrapped in work14): the pair flies the same heading
// and parts only by speed. Each needle takes the first free slot, so with one
// slot free only the fast one flies.
void FireNeedlePair(Enemy& drifter)
{
    FireAimedShot(drifter, drifter.work14, BulletNeedleFast, NeedleHalfBox, NeedleHalfBox);
    SpawnEnemyBullet(drifter.x, drifter.y, BulletNeedle, NeedleHalfBox, NeedleHalfBox,
                     {.heading = drifter.work14});
}

} // namespace

// The drift's direction is work11's, whichever of the two types it is.
void StepLoopDrifter(Enemy& drifter)
{
    StepLoopingFlight(drifter, FireNeedlePair);
}
