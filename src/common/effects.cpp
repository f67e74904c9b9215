/*
 * Fills effect slots: SpawnEffect claims the first free slot and marks it live, while
 * SpawnRandomSpark draws the life and both speeds from the random source before handing them on.
 */
#include "common/effects.h"

#include "common/records.h"
#include "platform/platform.h"

namespace {

bool IsPictureKind(int kind)
{
    return kind >= PuffSmall && kind <= PuffRoundTurned;
}

} // namespace

void SpawnEffect(int x, int y, int kind, int life, int dx, int dy, int frame)
{
    Effect* effect = FirstFreeSlot(effects, EffectInUse);
    // With no free slot the spawn is dropped without any report.
    if (!effect)
        return;
    effect->active = EffectLive;
    effect->x = x;
    effect->y = y;
    effect->kind = kind;
    effect->life = life;
    effect->dx = dx;
    effect->dy = dy;
    // Sparks keep the slot's old flicker phase; nobody writes slowTick.
    if (IsPictureKind(kind))
        effect->frame = frame;
}

void SpawnRandomSpark(int x, int y, int kind, int lifeBase, int lifeRange, int speedReach)
{
    const int life = lifeBase + GetRandomUpTo(lifeRange);
    const int dx = GetRandomUpTo(2 * speedReach) - speedReach;
    const int dy = GetRandomUpTo(2 * speedReach) - speedReach;
    SpawnEffect(x, y, kind, life, dx, dy);
}
