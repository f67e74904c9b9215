// The stage-1 boss core: slides in, then repeats one cycle for as long as it
// lives: waits, throws out drones, rises, bobs and fires volleys, closes in,
// charges across the screen turning about, dives and climbs throwing drones,
// turns back and returns. Nothing random steers it, so every cycle is alike.
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/bosses/boss_drone.h"
#include "play/bosses/stage1_boss.h"
#include "play/enemies/enemies.h"
#include "play/step_helpers.h"

#include <algorithm>

namespace {

// work10 counts the frames of the phase, work11 is the bob direction or the
// drone counter, work13 the turn state (non-zero: drawn mirrored).
enum CorePhase {
    CoreEntry = 0,
    CoreWait = 1,
    CoreDronesOut = 2,
    CoreWhilePodsSpread = 3,
    CoreRise = 4,
    CoreBob = 5,
    CoreBobAndFire = 6,
    CoreFullBobAndFire = 7,
    CoreFullBob = 8,
    CoreCloseIn = 9,
    CoreCloseInQuiet = 10,
    CoreCharge = 11,
    CoreDive = 12,
    CoreClimb = 13,
    CoreTurnBack = 14,
    CoreReturn = 15,
    CoreSettle = 16,
};

enum BobDirection { BobUp = 0, BobDown = 1 };

// Turn states: as it came, mirrored, and turned about (mirrored, last pictures).
enum TurnState { Unturned = 0, Mirrored = 1, TurnedAbout = 2 };

constexpr int HomeX = 580;
constexpr int HomeY = 240;
constexpr int FirstTurnPicture = 20;
constexpr int LastTurnPicture = 38;

bool IsOdd(int n)
{
    return n % 2 != 0;
}

// The next phase for the core and every pod slot, whatever the slot holds.
void Advance(Enemy& core)
{
    core.phase += 1;
    core.work10 = 0;
    for (int slot = Stage1FirstPodSlot; slot <= Stage1LastPodSlot; slot++)
        enemies[slot].phase += 1;
}

void FireVolley(const Enemy& core)
{
    FireDartVolley(core.x - 50, core.y - 10, {BulletDartLeft, 14, 11, BulletZigzagLeft, 4});
}

// Where a drone leaves the core and how it is thrown.
struct CoreDrone {
    int offsetX;
    int angle;
    int speed;
    int braking;
};
constexpr CoreDrone droneOutRight{35, 0, 8, 1};     // drones-out phase
constexpr CoreDrone droneDiving{-35, 180, -8, 0};   // dive
constexpr CoreDrone droneClimbing{-25, 180, -8, 0}; // climb

// The vertical speeds -2..2 in turn.
void LaunchDrone(Enemy& core, const CoreDrone& drone)
{
    const int climb = NextLaunchClimb(core.work11, 4);
    LaunchBossDrone({.x = core.x + drone.offsetX,
                     .y = core.y,
                     .angle = drone.angle,
                     .climb = climb,
                     .speed = drone.speed,
                     .braking = drone.braking});
}

// Turns at y 70 and 410. The upper bob goes down slowly above y 100, the full
// bob slowly below y 380; both go up slowly above y 100.
void Bob(Enemy& core, bool fullHeight)
{
    if (core.work11 == BobUp)
        core.y -= core.y > 100 ? 2 : 1;
    else if (fullHeight)
        core.y += core.y < 380 ? 2 : 1;
    else
        core.y += core.y <= 100 ? 1 : 2;
    if (core.y < 70)
        core.work11 = BobDown;
    if (core.y > 410)
        core.work11 = BobUp;
}

// Up the turn pictures; past the last one the turn state moves on.
void TurnUp(Enemy& core, int nextState)
{
    if (RunPictureTo(core.frame, 1, LastTurnPicture))
        core.work13 = nextState;
}

// Down the turn pictures; below the first one, the ordinary picture 10.
bool TurnDown(Enemy& core)
{
    if (--core.frame >= FirstTurnPicture)
        return false;
    core.frame = 10;
    return true;
}

// The charge's turn: up the turn pictures, mirrored back down them, then the
// ordinary pictures mirrored.
void TurnOutStep(Enemy& core)
{
    switch (core.work13) {
    case Unturned:
        TurnUp(core, Mirrored);
        break;
    case Mirrored:
        if (TurnDown(core))
            core.work13 = TurnedAbout;
        break;
    case TurnedAbout:
        core.frame = std::min(core.frame + 1, 18);
        break;
    }
}

void TurnBackStep(Enemy& core)
{
    switch (core.work13) {
    case TurnedAbout:
        TurnUp(core, Unturned);
        break;
    case Unturned:
        TurnDown(core);
        break;
    }
}

// Dive and climb: low down the core also drifts right.
void DriftWhenLow(Enemy& core, bool climbing)
{
    if (core.y > 350) {
        core.x += 2;
        core.frame = std::max(core.frame - 1, 0);
    } else if (climbing) {
        core.frame = std::min(core.frame + 1, 8);
    } else {
        core.frame = std::max(core.frame - 1, 8);
    }
}

void CloseIn(Enemy& core)
{
    core.x = std::max(core.x - 1, 440);
    core.frame = std::max(core.frame - 1, 0);
    Bob(core, true);
    core.work10++;
}

} // namespace

void StepStage1BossCore(Enemy& core)
{
    switch (core.phase) {
    case CoreEntry:
        if (core.x > HomeX)
            core.x -= 2;
        if (core.x == HomeX + 2 || core.work10 == 180)
            FireVolley(core);
        core.work10++;
        core.frame = std::max(core.frame - 1, 0);
        if (core.work10 > 230)
            Advance(core);
        break;
    case CoreWait:
        if (++core.work10 > 35)
            Advance(core);
        break;
    case CoreDronesOut:
        if (++core.work10 > 180)
            Advance(core);
        if (core.work10 % 9 == 1)
            LaunchDrone(core, droneOutRight);
        break;
    case CoreWhilePodsSpread:
        if (++core.work10 > 105)
            Advance(core);
        break;
    case CoreRise:
        core.y -= core.y <= 100 ? 1 : 2;
        core.frame = std::min(core.frame + 1, 8);
        if (++core.work10 > 46) {
            Advance(core);
            core.work11 = BobUp;
        }
        if (core.work10 == 10)
            FireVolley(core);
        break;
    case CoreBob:
        if (++core.work10 > 35)
            Advance(core);
        if (core.phase == CoreBob)
            Bob(core, false);
        break;
    case CoreBobAndFire:
    case CoreFullBobAndFire:
        Bob(core, core.phase == CoreFullBobAndFire);
        if (++core.work10 > (core.phase == CoreBobAndFire ? 180 : 250))
            Advance(core);
        if (core.work10 == 80 || core.work10 == 160)
            FireVolley(core);
        break;
    case CoreFullBob:
        Bob(core, true);
        if (++core.work10 > 90)
            Advance(core);
        break;
    case CoreCloseIn:
        CloseIn(core);
        if (core.work10 > 120) {
            Advance(core);
            gameState.soundRequest = SoundBossCharge;
        }
        break;
    case CoreCloseInQuiet:
        CloseIn(core);
        if (core.work10 > 100) {
            Advance(core);
            core.frame = FirstTurnPicture;
        }
        break;
    // From the charge to the return the pods wait off screen: the core
    // changes only its own phase.
    case CoreCharge:
        core.x -= 3;
        if (IsOdd(core.work10))
            TurnOutStep(core);
        if (++core.work10 > 111) {
            core.phase = CoreDive;
            core.work10 = 0;
            core.work11 = 0;
        }
        break;
    case CoreDive:
        core.y += 2;
        if (core.y > 400) {
            core.phase = CoreClimb;
            core.work10 = 0;
        }
        DriftWhenLow(core, false);
        // Also in the frame that has just become the climb: that drone still
        // leaves from the dive's place.
        if (++core.work10 % 9 == 1)
            LaunchDrone(core, droneDiving);
        break;
    case CoreClimb:
        DriftWhenLow(core, true);
        if (++core.work10 % 9 == 1)
            LaunchDrone(core, droneClimbing);
        core.y -= 2;
        if (core.y < 100) {
            core.phase = CoreTurnBack;
            core.work10 = 0;
            core.frame = FirstTurnPicture;
        }
        break;
    case CoreTurnBack:
        core.x += 3;
        if (IsOdd(core.work10))
            TurnBackStep(core);
        if (++core.work10 > 61) {
            core.phase = CoreReturn;
            core.work10 = 0;
            core.work11 = 0;
            core.frame = 10;
        }
        break;
    case CoreReturn:
        core.x += 2;
        if (IsOdd(++core.work10))
            core.frame = std::min(core.frame + 1, 18);
        if (core.x > HomeX) {
            core.x = HomeX;
            Advance(core);
            core.work11 = 0;
        }
        break;
    case CoreSettle:
        core.y += 1;
        if (IsOdd(++core.work10))
            core.frame = std::max(core.frame - 1, 8);
        if (core.y > HomeY)
            core.y = HomeY;
        if (core.work10 > 220) {
            core.phase = CoreWait;
            core.work10 = 0;
            for (int slot = Stage1FirstPodSlot; slot <= Stage1LastPodSlot; slot++)
                enemies[slot].phase = PodAimLeft;
        }
        break;
    default:
        break;
    }
}
