// The form-A roll: a full turn of the ship and its aim, counted in 6-degree
// steps of spinAngle, started and turned back by buttons 1 and 3.
#include "common/trig.h"
#include "play/player/player.h"

namespace {

constexpr float FullRoll = 60;
constexpr float HalfRoll = 30;

} // namespace

void AdvanceRoll(float upEnd)
{
    if (player.spinMode == SpinDown) {
        player.spinAngle -= 1;
        player.spinComplement += 1;
        if (player.form == FormA)
            StepShipFrame(1);
        if (player.spinAngle < 0) {
            player.spinAngle = 0;
            player.spinMode = SpinNone;
        }
    } else if (player.spinMode == SpinUp) {
        player.spinAngle += 1;
        player.spinComplement -= 1;
        if (player.form == FormA)
            StepShipFrame(-1);
        if (player.spinAngle > upEnd) {
            player.spinAngle = 0;
            player.spinMode = SpinNone;
        }
    }
}

void StepSpin()
{
    AdvanceRoll(FullRoll - 1);
}

void RollToLevel(float halfTurn)
{
    player.spinMode = player.spinAngle < halfTurn ? SpinDown : SpinUp;
}

void ReadRollButtons()
{
    if (player.spinMode == SpinHeld && !PadDownBits(PadButton2))
        RollToLevel(HalfRoll);
    // A running roll keeps its angle and only turns; with both buttons down
    // the second one wins.
    if (PadDownBits(PadButton1)) {
        if (player.spinMode == SpinNone) {
            player.spinAngle = FullRoll;
            player.spinComplement = 0;
        }
        player.spinMode = SpinDown;
    }
    if (PadDownBits(PadButton3)) {
        if (player.spinMode == SpinNone) {
            player.spinAngle = 0;
            player.spinComplement = FullRoll;
        }
        player.spinMode = SpinUp;
    }
}

double RollTurn(float spin)
{
    return spin * 6 * DrawRadiansPerDegree;
}
