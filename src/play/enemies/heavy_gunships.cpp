// The heavy gunships of the last stage: they rush in from far to the right,
// brake to a halt, fire two turning shots and leave, each type by its own way:
// one dives, fires two more and speeds off to the left, the others tilt and
// fly off diagonally, up or down.
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/enemies/enemies.h"
#include "play/step_helpers.h"

#include <span>

namespace {

// What a gunship does in a phase; each phase of a type is one of these.
enum class Step {
    Entry,    // x -= work10, braking by 1 a frame, until it has backed up by 2
    Shot,     // one turning shot; one frame
    Pause,    // 26 frames on work11
    TiltDown, // work9 down by 3 a frame until below 315
    TiltUp,   // work9 up by 3 a frame until above 45
    TiltBack, // work9 up by 3 a frame until past 359, then 0
    Dive,     // 2 px left and 4 down a frame, 51 frames on work11
    Leave,    // leftwards at work11 px a frame, 1 px faster every third frame
    Climb,    // up and to the left, 4 px each way a frame, for good
    Sink,     // down and to the left, 4 px each way a frame, for good
};

// Each list is indexed by the phase word.
constexpr Step diveSteps[] = {
    Step::Entry,    Step::Shot,  Step::Pause,    Step::Shot,  Step::Pause, // phases 0..4
    Step::TiltDown, Step::Dive,  Step::TiltBack,                           // 5..7
    Step::Shot,     Step::Pause, Step::Shot,     Step::Pause,              // 8..11
    Step::Leave,                                                           // 12
};
constexpr Step upSteps[] = {
    Step::Entry,  Step::Shot,  Step::Pause, Step::Shot, Step::Pause, // phases 0..4
    Step::TiltUp, Step::Climb,                                       // 5, 6
};
constexpr Step downSteps[] = {
    Step::Entry,    Step::Shot, Step::Pause, Step::Shot, Step::Pause, // phases 0..4
    Step::TiltDown, Step::Sink,                                       // 5, 6
};

std::span<const Step> StepsOf(int type)
{
    switch (type) {
    case HeavyGunshipDive:
        return diveSteps;
    case HeavyGunshipUp:
        return upSteps;
    case HeavyGunshipDown:
        return downSteps;
    default:
        return {};
    }
}

constexpr int ShotHalfBox = 5;

// The shot leaves from below the nose, ahead of the centre; the sound stands
// even when no bullet slot is free.
void FireTurningShot(const Enemy& gunship)
{
    SpawnEnemyBullet(gunship.x - 40, gunship.y - 10, BulletTurning, ShotHalfBox, ShotHalfBox);
    gameState.soundRequest = SoundFan;
}

// Runs the phase's step; true when the next phase is to begin.
bool RunStep(Step step, Enemy& gunship)
{
    switch (step) {
    case Step::Entry: {
        // From the start speed 39: 42 frames, 777 px, the last two backing up.
        const int speed = gunship.work10;
        gunship.x -= speed;
        gunship.work10 -= 1;
        return speed < -1;
    }
    case Step::Shot:
        FireTurningShot(gunship);
        return true;
    case Step::Pause:
        return TickPast(gunship.work11, 25);
    case Step::TiltDown:
        gunship.work9 -= 3;
        return gunship.work9 < 315;
    case Step::TiltUp:
        gunship.work9 += 3;
        return gunship.work9 > 45;
    case Step::TiltBack:
        return TurnPast359(gunship.work9, 3);
    case Step::Dive:
        gunship.x -= 2;
        gunship.y += 4;
        return TickPast(gunship.work11, 50);
    case Step::Leave:
        gunship.x -= gunship.work11;
        if (TickPast(gunship.work12, 2))
            gunship.work11 += 1;
        FreeWhenOutside(gunship, {.left = -150});
        return false;
    case Step::Climb:
        gunship.x -= 4;
        gunship.y -= 4;
        return false;
    case Step::Sink:
        gunship.x -= 4;
        gunship.y += 4;
        return false;
    }
    return false;
}

} // namespace

// phase: the place in the type's list of steps; work9 the draw angle, work10
// the entry speed, work11 the pause, dive and leave counter, work12 the leave's
// three-frame tick.
void StepHeavyGunship(Enemy& gunship)
{
    const std::span<const Step> steps = StepsOf(gunship.type);
    // The phase word is game data: a phase past the list does nothing.
    if (gunship.phase >= 0 && gunship.phase < static_cast<int>(steps.size()) &&
        RunStep(steps[gunship.phase], gunship)) {
        gunship.phase += 1;
        // A tilt down counts from 359, not from the 0 the gunship came in with.
        if (gunship.phase < static_cast<int>(steps.size()) &&
            steps[gunship.phase] == Step::TiltDown)
            gunship.work9 = 359;
    }
    // The diving one leaves only by its run to the left.
    if (gunship.type != HeavyGunshipDive)
        FreeWhenOutside(gunship, {.top = -100, .bottom = 580});
}
