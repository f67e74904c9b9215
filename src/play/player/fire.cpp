// What the ship and its options fire under control: straight shots on the
// fire cycle, spread shots along the nose while a form-A roll runs, and the
// hand-over to the form-B second weapons.
#include "common/enemy_motion.h"
#include "common/trig.h"
#include "play/player/player.h"

namespace {

// The ship fires on cycles 0 and 3, the options on cycle 0.
bool ShipCycle()
{
    return gameState.fireCycle == 0 || gameState.fireCycle == 3;
}

bool OptionCycle()
{
    return player.optionCount > 0 && gameState.fireCycle == 0;
}

// The ship's shot first, then the options' in order: a full table loses the
// options' shots first.
void FireStraight(int x, int y)
{
    FirePlayerShot(ShotMain, x, y);
    if (!OptionCycle())
        return;
    for (int i = 0; i < OptionsOwned(); i++)
        FirePlayerShot(ShotOption, player.optionX[i], player.optionY[i]);
}

int Along(int heading, int distance, bool cosine)
{
    const float unit = cosine ? TableCos(heading) : TableSin(heading);
    return static_cast<int>(unit * distance);
}

void FireSpread()
{
    const int h = WrapHeading(static_cast<int>((player.spinComplement + 15) * 6));
    const int o = WrapHeading(static_cast<int>((player.spinComplement + 25) * 6));
    const int x = player.x + Along(o, 17, false) + Along(h, 10, false);
    const int y = player.y + Along(o, 17, true) + Along(h, 10, true);
    if (PlayerShot* shot = FirePlayerShot(ShotSpread, x, y)) {
        shot->heading = h;
        shot->offsetHeading = o;
        shot->spin = player.spinAngle;
    }
    if (!OptionCycle())
        return;
    // The options' spread shots leave offsetHeading as the slot had it.
    for (int i = 0; i < OptionsOwned(); i++) {
        if (PlayerShot* shot =
                FirePlayerShot(ShotSpreadOption, player.optionX[i], player.optionY[i])) {
            shot->heading = h;
            shot->spin = player.spinAngle;
        }
    }
}

} // namespace

void FireFormA()
{
    const bool shot = PadDownBits(PadButton2);
    if (shot && player.spinMode == SpinNone && ShipCycle())
        FireStraight(player.x + 12, player.y - 16);
    if (shot && player.spinMode != SpinNone) {
        // The roll freezes while the shot button is held.
        player.spinMode = SpinHeld;
        if (ShipCycle())
            FireSpread();
    }
    ReadRollButtons();
}

void FireFormB()
{
    const bool shot = PadDownBits(PadButton2);
    const bool second = PadDownBits(PadButton1 | PadButton3);
    if (gameState.shipType == 1) {
        // While the beam fires, no ordinary shots.
        if (shot && ShipCycle() && !second)
            FireStraight(player.x + 22, player.y);
    } else {
        // The lock-on sight grows after a long time without the shot button.
        gameState.shotIdleTime = shot ? 0 : gameState.shotIdleTime + 1;
        if (shot && ShipCycle())
            FireStraight(player.x + 30, player.y - 15);
    }
    if (!second)
        gameState.beamTime = 0;
    else if (gameState.shipType == 1)
        FireBeam();
    else
        LaunchHomingLasers();
}
