// How the ship moves: the entry and the fly-outs on their own, the player's
// steering with the tilt of each form, and the form-change button.
#include "play/player/player.h"
#include "play/step_helpers.h"

namespace {

constexpr int EntryEndSpeed = -2;
constexpr int FastFlyOutTopSpeed = 9;
constexpr int ShipLeft = 20, ShipRight = 630, ShipTop = 30, ShipBottom = 450;
constexpr int NormalMoveSpeed = 4;
constexpr int LastFireCycle = 5;

// One step of the form-B picture back toward level (6), every fourth call.
void LevelShipFrame()
{
    if (gameState.lives < 0) // a dying ship's frame is its explosion's step
        return;
    if (player.frame == 6)
        return;
    if (TickPast(player.animTick, 3))
        player.frame += player.frame < 6 ? 1 : -1;
}

void FlyEntry()
{
    player.x += player.flightSpeed;
    player.flightTimer -= 1;
    if (player.flightTimer < 0)
        player.flight = FlightControlled;
    player.flightSpeed -= 1;
    if (player.flightSpeed < EntryEndSpeed)
        player.flightSpeed = EntryEndSpeed;
    if (gameState.lives >= 0) // a dying ship's frame is its explosion's step
        player.frame = 6;
}

void FlyOut()
{
    player.x += player.flightSpeed;
    // The speed changes in the frames of the flame, on the flight timer.
    const bool beat = StepEngineFlame(player.flightTimer, player.x - 70, player.y, 39);
    if (beat) {
        if (player.flight == FlightLeavingFast) {
            player.flightSpeed += 1;
            if (player.flightSpeed > FastFlyOutTopSpeed)
                player.flightSpeed = FastFlyOutTopSpeed;
        } else {
            player.flightSpeed = 1;
        }
    }
    // Below 31 the roll turns down, where the other rolls turn down below 30:
    // kept on purpose.
    RollToLevel(31);
    // Its extra step ends a rising roll above 60, one later than StepSpin:
    // kept on purpose.
    if (beat)
        AdvanceRoll(60);
    if (player.form == FormA) {
        StepShipFrame(1);
        PushPlayerTrail();
    } else {
        LevelShipFrame();
    }
}

// animTick is one counter for every tilt: a step needs more than `ticks` calls.
void Tilt(int ticks, int step)
{
    if (TickPast(player.animTick, ticks))
        StepShipFrame(step);
}

// The four direction rows: each moves, clamps to its edge and, in its form,
// tilts the picture the same way.
struct SteerRow {
    int32_t bit;
    bool vertical;
    int sign;
    int edge;
    int32_t tiltForm;
    int tiltTicks;
};

constexpr SteerRow steerRows[] = {
    {PadUp, true, -1, ShipTop, FormB, 2},
    {PadDown, true, 1, ShipBottom, FormB, 2},
    {PadRight, false, 1, ShipRight, FormA, 1},
    {PadLeft, false, -1, ShipLeft, FormA, 1},
};

void Steer()
{
    const int speed = gameState.moveSpeed;
    // Each row is clamped before the next one moves: opposite directions held
    // near an edge drift the ship away from it.
    for (const SteerRow& row : steerRows) {
        if (!PadDownBits(row.bit))
            continue;
        int& at = row.vertical ? player.y : player.x;
        at += row.sign * speed;
        if (row.sign * (at - row.edge) > 0)
            at = row.edge;
        if (player.form == row.tiltForm)
            Tilt(row.tiltTicks, row.sign);
    }
}

void ChangeForm()
{
    if (!PadDownBits(PadButton4)) {
        gameState.transformLatch = 0;
        return;
    }
    if (gameState.transformLatch != 0)
        return;
    if (player.form == FormA) {
        player.form = FormChangingToB;
        player.frame = 0;
    } else if (player.form == FormB) {
        player.form = FormChangingToA;
        player.frame = 19;
    }
    // A press during a change changes nothing else but still does these.
    player.orbitAngle = 0;
    gameState.transformLatch = 1;
    gameState.soundRequest = SoundTransform;
    gameState.shotIdleTime = 0;
}

} // namespace

void StepShipFrame(int step)
{
    if (gameState.lives < 0) // a dying ship's frame is its explosion's step
        return;
    player.frame += step;
    if (player.frame > 11)
        player.frame = 11;
    if (player.frame < 0)
        player.frame = 0;
}

void FlyPlayerAuto()
{
    if (player.flight == FlightEntering)
        FlyEntry();
    else
        FlyOut();
}

void ControlPlayer()
{
    Steer();
    if (player.form == FormB)
        LevelShipFrame();
    // FireBeam, later in the frame, lowers it for the next frame's steering.
    gameState.moveSpeed = NormalMoveSpeed;
    ChangeForm();
    LoopCount(gameState.fireCycle, 0, LastFireCycle);
    if (player.form == FormA)
        FireFormA();
    else if (player.form == FormB)
        FireFormB();
}
