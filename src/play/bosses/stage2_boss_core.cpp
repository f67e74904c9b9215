// The stage-2 boss core: flies in with its engine glowing, opens, and then
// keeps the boss's timetable for as long as it lives: swooper launches, fans
// of its own, the phases of its pods and, from the fourth phase on, a patrol
// round an oval.
#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/bosses/stage2_boss.h"
#include "play/enemies/enemies.h"
#include "play/enemies/swoopers.h"
#include "play/step_helpers.h"

#include <iterator>

namespace {

// work10 counts the arrival's glow, then paces the opening, then times the
// launches; work11 is the launch counter, work12 the oval angle, work13 the
// frames spent in the phase and work14 the part of the oval being flown.
enum OvalPart {
    OvalUp = 0,
    OvalUpperHalf = 1, // up, through left, to down
    OvalDown = 2,
    OvalLowerHalf = 3, // down, through right, to up
};

constexpr float OvalSpeed = 2;
constexpr int OvalTurn = 2;      // degrees a frame on the half circles
constexpr int OvalTopY = 170;    // the climb turns once above this
constexpr int OvalBottomY = 360; // the descent turns once below this
constexpr int OvalDriftLimitX = 570;
constexpr int ArrivalEndX = 530;
constexpr int LastPicture = 9;
constexpr int LaunchInterval = 20; // a launch every 21 frames
constexpr int SwooperOffsetX = 45;
constexpr int FirstFanCount = 60;
constexpr int SecondFanCount = 240;

// The last frame count of each timed phase, from phase 2 on: a phase lasts one
// frame more.
constexpr int lastCounts[] = {70, 95, 85, 30, 150, 250, 30, 250, 30, 250};
static_assert(std::size(lastCounts) == Stage2DriftRight - Stage2FirstLaunches + 1);

void PatrolOval(Enemy& core)
{
    switch (core.work14) {
    case OvalUp:
        core.work12 = 0;
        if (core.y < OvalTopY)
            core.work14 = OvalUpperHalf;
        core.y -= 2;
        break;
    case OvalUpperHalf:
        core.work12 += OvalTurn;
        // Held at 180 for the frame it passed it: that frame moves straight down.
        if (core.work12 > 180) {
            core.work12 = 180;
            core.work14 = OvalDown;
        }
        if (core.x < OvalDriftLimitX)
            core.x += 1;
        MoveOnHeading(core, core.work12, OvalSpeed);
        break;
    case OvalDown:
        core.work12 = 180;
        if (core.y > OvalBottomY)
            core.work14 = OvalLowerHalf;
        core.y += 2;
        break;
    case OvalLowerHalf:
        core.work12 += OvalTurn;
        if (core.work12 > 360) {
            core.work12 = 0;
            core.work14 = OvalUp;
        }
        // The angle stands at 360 for one frame; the table read takes it as 0.
        MoveOnHeading(core, core.work12, OvalSpeed);
        break;
    default:
        break;
    }
}

// The core and both pod slots, whatever those hold, go on to the next phase.
void Advance(Enemy& core)
{
    core.phase += 1;
    enemies[Stage2UpperPodSlot].phase += 1;
    enemies[Stage2LowerPodSlot].phase += 1;
}

bool Launches(int phase)
{
    return phase == Stage2FirstLaunches || phase == Stage2Spread || phase == Stage2DriftLeft ||
           phase == Stage2DriftRight;
}

// The launch timer is never reset: kept on purpose, a phase's first launch
// comes when the count left over from the last launching phase runs out. The
// vertical speeds -3..3 in turn.
void LaunchStep(Enemy& core)
{
    if (TickPast(core.work10, LaunchInterval))
        LaunchBossSwooper(core.x + SwooperOffsetX, core.y, NextLaunchClimb(core.work11, 6));
}

void StepTimedPhase(Enemy& core)
{
    const int phase = core.phase;
    if (phase < Stage2FirstLaunches || phase > Stage2DriftRight)
        return;
    if (Launches(phase))
        LaunchStep(core);
    core.work13 += 1;
    if (core.work13 > lastCounts[phase - Stage2FirstLaunches]) {
        core.work13 = 0;
        if (phase == Stage2DriftRight) {
            core.phase = Stage2PodsOpen;
            enemies[Stage2UpperPodSlot].phase = Stage2PodsOpen;
            enemies[Stage2LowerPodSlot].phase = Stage2PodsOpen;
        } else {
            // The beams start as the preview ends.
            if (phase == Stage2BeamPreview)
                gameState.soundRequest = SoundEnemyBeam;
            Advance(core);
        }
    }
    if (phase == Stage2Fans && (core.work13 == FirstFanCount || core.work13 == SecondFanCount))
        FireStage2Fan(core.x, core.y, core.work9);
}

} // namespace

void FireStage2Fan(int x, int y, int angle)
{
    for (int k = 0; k < 5; k++) {
        if (SpawnEnemyBullet(x, y, BulletFan, 3, 3, {.heading = angle + 30 + 30 * k}))
            gameState.soundRequest = SoundFan;
    }
}

void StepStage2BossCore(Enemy& core)
{
    if (core.phase > Stage2FirstLaunches)
        PatrolOval(core);
    switch (core.phase) {
    case Stage2Arrival:
        core.x -= 2;
        StepEngineFlame(core.work10, core.x + 70, core.y, 39);
        if (core.x < ArrivalEndX) {
            core.work10 = 0;
            Advance(core);
        }
        break;
    case Stage2Opening:
        if (TickPast(core.work10, 1) && RunPictureTo(core.frame, 1, LastPicture))
            Advance(core);
        break;
    default:
        StepTimedPhase(core);
        break;
    }
}
