// Laser impacts: the flashing circles homing lasers leave where they reach
// their targets. The enemy pass lets each one hurt what it touches in every
// frame of its life, starting with the frame it is made in, before it is
// first drawn.
#include "platform/platform.h"
#include "play/player/player.h"

namespace {

constexpr int LastImpactAge = 80;
constexpr int FlashCycle = 6;
constexpr int ImpactOpacity = 250;
// The radius grows from 18 to 29 over the impact's life.
constexpr int RadiusBase = 18, RadiusGrowthFrames = 7;

} // namespace

void SpawnLaserImpact(int x, int y)
{
    LaserImpact* impact = FirstFreeSlot(laserImpacts, LaserImpactInUse);
    if (!impact)
        return;
    impact->active = 1;
    impact->x = x;
    impact->y = y;
    impact->age = 0;
}

void UpdateLaserImpacts()
{
    for (LaserImpact& impact : laserImpacts) {
        if (impact.active != 1)
            continue;
        // Yellow in two frames of six, white in three, nothing in the sixth.
        const int phase = impact.age % FlashCycle;
        if (phase != 0) {
            const unsigned int colour =
                phase == 1 || phase == 2 ? MakeColor(255, 255, 0) : MakeColor(255, 255, 255);
            SetBlendMode(BlendAlpha, ImpactOpacity);
            DrawCircle(impact.x, impact.y, impact.age / RadiusGrowthFrames + RadiusBase, colour, 1);
            SetBlendMode(BlendNone, 0);
        }
        impact.age += 1;
        if (impact.age > LastImpactAge)
            impact.active = 0;
    }
}
