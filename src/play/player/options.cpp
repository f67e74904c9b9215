// The two options: where they stand in each form (trailing along the ship's
// path, orbiting it, in formation behind it, or on their way between these
// while the form changes), and their pictures.
#include "common/asset_handles.h"
#include "common/enemy_motion.h"
#include "common/trig.h"
#include "platform/platform.h"
#include "play/player/player.h"
#include "play/step_helpers.h"

namespace {

constexpr int OrbitStep = 4;
constexpr int OrbitRadius = 70;
constexpr int ApproachStep = 6;
constexpr int LastOptionAnim = 36;
constexpr int SecondShipOptionPictures = 19;

// Within one step of the target an axis stays where it is: no snap.
int Approach(int at, int target)
{
    if (target - at > ApproachStep)
        return at + ApproachStep;
    if (at - target > ApproachStep)
        return at - ApproachStep;
    return at;
}

// Puts an option on its target, or moves it toward it while the form changes.
void PutOption(int option, int x, int y, bool approach)
{
    if (approach) {
        x = Approach(player.optionX[option], x);
        y = Approach(player.optionY[option], y);
    }
    player.optionX[option] = x;
    player.optionY[option] = y;
}

// The first ship's form-A options stand on the trail, 15 and 29 pushes back.
void FollowTrail(bool approach)
{
    const PointXY& near = playerTrail[16];
    const PointXY& far = playerTrail[30];
    PutOption(0, near.x, near.y - 10, approach);
    PutOption(1, far.x, far.y - 10, approach);
}

// The whole sum is truncated, not the product.
void PlaceOnOrbit(int option, int angle)
{
    PutOption(option, static_cast<int>(player.x + TableSin(angle) * OrbitRadius),
              static_cast<int>(player.y + TableCos(angle) * OrbitRadius), false);
}

void Orbit()
{
    TurnPast359(player.orbitAngle, OrbitStep);
    // Wrapped by 359, not 360: from 180 on the two stand 181 degrees apart.
    // Kept on purpose.
    PlaceOnOrbit(0, player.orbitAngle);
    PlaceOnOrbit(1, WrapHeading(player.orbitAngle + 180));
}

// Option 0 above and option 1 below, behind where the ship was four frames
// ago. The second ship's upper option closes in to -45 only once form B
// holds; on the way there it aims at -58 like the first ship's.
void HoldFormation(bool approach)
{
    const PointXY& past = playerPast[5];
    const int upperY = gameState.shipType == 1 && !approach ? -45 : -58;
    PutOption(0, past.x - 50, past.y + upperY, approach);
    PutOption(1, past.x - 50, past.y + 43, approach);
}

} // namespace

void PlaceOptions()
{
    const bool secondShip = gameState.shipType == 1;
    switch (player.form) {
    case FormA:
        if (secondShip)
            Orbit();
        else
            FollowTrail(false);
        break;
    case FormB:
        HoldFormation(false);
        break;
    case FormChangingToB:
        HoldFormation(true);
        break;
    case FormChangingToA:
        if (secondShip) {
            PutOption(0, player.x, player.y + OrbitRadius, true);
            PutOption(1, player.x, player.y - OrbitRadius, true);
        } else {
            FollowTrail(true);
        }
        break;
    }
}

void DrawOptions()
{
    LoopCount(player.optionAnim, 0, LastOptionAnim);
    player.spriteBase = gameState.shipType == 1 ? SecondShipOptionPictures : 0;
    const int picture = PictureAt(sprites45, player.spriteBase + player.optionAnim / 2);
    const double turn = RollTurn(player.spinAngle);
    // Option 1 first, so option 0 is painted over it.
    if (player.optionCount == 2)
        DrawRotaGraph(player.optionX[1], player.optionY[1], 1.0, turn, picture, 1, 0);
    if (player.optionCount == 1 || player.optionCount == 2)
        DrawRotaGraph(player.optionX[0], player.optionY[0], 1.0, turn, picture, 1, 0);
}

int OptionsOwned()
{
    return player.optionCount < MaxOptions ? player.optionCount : MaxOptions;
}
