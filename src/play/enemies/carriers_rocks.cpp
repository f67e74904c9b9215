// Enemies that only move and animate: the item carrier crossing the screen
// upright, the item it releases drifting left, and the rocks drifting at a
// constant velocity (work12, work13).
#include "common/records.h"
#include "play/step_helpers.h"

namespace {

constexpr int CarrierSpeed = 2;
constexpr int CapsuleSpeed = 2;
constexpr Bounds carrierBounds{.top = -40, .bottom = 520};
constexpr Bounds capsuleBounds{.left = -50};
// Rocks leave only to the left: one that drifts off the top or bottom keeps
// its slot until it is far enough left.
constexpr Bounds rockBounds{.left = -200};

} // namespace

// work11 0 flies down, any other value up.
void StepItemCarrier(Enemy& carrier)
{
    carrier.y += carrier.work11 == 0 ? CarrierSpeed : -CarrierSpeed;
    AdvancePicture(carrier, 1, 6);
    FreeWhenOutside(carrier, carrierBounds);
}

void StepItemCapsule(Enemy& capsule)
{
    capsule.x -= CapsuleSpeed;
    AdvancePicture(capsule, 2, 6);
    FreeWhenOutside(capsule, capsuleBounds);
}

void StepDrifter(Enemy& rock)
{
    rock.x += rock.work12;
    rock.y += rock.work13;
    FreeWhenOutside(rock, rockBounds);
    AdvancePicture(rock, 2, 17);
}
