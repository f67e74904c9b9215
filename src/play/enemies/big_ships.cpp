// The big ship in its two roles: the escape ship that comes out of the stage-2
// core's wreck, waits, opens, fires a fan of five beams, closes, turns about
// and flies off to the right; and the flyby ship that only flies off. Neither
// can be destroyed in the time it is on screen.
#include "play/enemies/big_ships.h"

#include "common/effects.h"
#include "common/enemy_sets.h"
#include "common/records.h"
#include "play/enemies/enemies.h"
#include "play/step_helpers.h"

#include <algorithm>

namespace {

// work10 times the phases (in the last one it is the speed term), work11
// counts the frames of firing, work12 is the flame tick.
enum EscapePhase {
    EscapeWait = 0,
    EscapeOpening = 1,
    EscapePreview = 2,
    EscapeBeams = 3,
    EscapeClosing = 4,
    EscapeTurning = 5,
    EscapeLeaving = 6,
};

// The opening runs the pictures 20..27; closed is 0, and the turn runs 0..19.
constexpr int FirstOpenPicture = 20;
constexpr int LastOpenPicture = 27;
constexpr int LastTurnPicture = 19;
constexpr int TurnStep = 5; // degrees a frame
constexpr int TurnedAbout = 180;

// The nose, from the ship's centre.
constexpr int NoseX = -35;
constexpr int NoseY = -18;
constexpr int PreviewSpacing = 32;
constexpr int BeamSpacing = 31;

// Five lines 20 degrees apart, centred on straight left.
constexpr int FanLines = 5;
constexpr int FanFirstHeading = 50;
constexpr int FanLineGap = 20;
constexpr int FanPoints = 18;

void SpawnFan(const Enemy& ship, int kind)
{
    for (int i = 0; i < FanLines; i++)
        SpawnNoseBeamLine(ship, FanFirstHeading + FanLineGap * i, kind, FanPoints);
}

bool BigShipFlame(Enemy& ship)
{
    return StepEngineFlame(ship.work12, ship.x - 80, ship.y + 15, 39);
}

} // namespace

void SpawnNoseBeamLine(const Enemy& ship, int heading, int kind, int count)
{
    SpawnBeamLine(ship.x + NoseX, ship.y + NoseY, heading, kind, count,
                  kind == BeamPreview ? PreviewSpacing : BeamSpacing);
}

void SparkAtNose(const Enemy& ship)
{
    SpawnRandomSpark(ship.x + NoseX, ship.y + NoseY, SparkOrange, 5, 15, 7);
}

void StepEscapeShip(Enemy& ship)
{
    switch (ship.phase) {
    case EscapeWait:
        if (TickPast(ship.work10, 180)) {
            ship.phase = EscapeOpening;
            ship.frame = FirstOpenPicture;
        }
        break;
    case EscapeOpening:
        if (TickPast(ship.work10, 3))
            ship.frame += 1;
        if (ship.frame > LastOpenPicture) {
            ship.frame = LastOpenPicture;
            ship.phase = EscapePreview;
        }
        break;
    case EscapePreview:
        // The preview lasts one frame and is built anew in every frame.
        SpawnFan(ship, BeamPreview);
        if (TickPast(ship.work10, 30)) {
            ship.phase = EscapeBeams;
            gameState.soundRequest = SoundEnemyBeam;
        }
        break;
    case EscapeBeams:
        // A volley every third frame, each from 1 px further left.
        if (TickPast(ship.work10, 2)) {
            ship.x -= 1;
            SpawnFan(ship, BeamSegment);
            SparkAtNose(ship);
        }
        if (TickPast(ship.work11, 200))
            ship.phase = EscapeClosing;
        break;
    case EscapeClosing:
        if (TickPast(ship.work10, 3))
            ship.frame -= 1;
        if (ship.frame < FirstOpenPicture) {
            ship.frame = 0;
            ship.phase = EscapeTurning;
            gameState.soundRequest = SoundTransform;
        }
        break;
    case EscapeTurning:
        if (TickPast(ship.work10, 1))
            ship.frame = std::min(ship.frame + 1, LastTurnPicture);
        ship.work9 += TurnStep;
        if (ship.work9 > TurnedAbout) {
            ship.work9 = TurnedAbout;
            ship.phase = EscapeLeaving;
            ship.work10 = -3; // drifts left a little before it speeds off
        }
        break;
    case EscapeLeaving:
        ship.x += ship.work10;
        ship.x += 1;
        FreeWhenOutside(ship, {.right = 700});
        // Faster by 1 px in the frames of the flame.
        if (BigShipFlame(ship))
            ship.work10 += 1;
        break;
    default:
        break;
    }
}

// 18 px a frame to the right, the flame on every third frame.
void StepFlybyShip(Enemy& ship)
{
    ship.x += 18;
    FreeWhenOutside(ship, {.right = 750});
    BigShipFlame(ship);
}
