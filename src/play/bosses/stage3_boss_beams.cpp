// The stage-3 boss's three beams: a preview of where they will lie, then the
// beams themselves, which close in from a 100-degree spread and then sweep up,
// down and up again. A beam is fired every third frame and each segment shows
// for two, so the beams flicker.
#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/records.h"
#include "play/bosses/stage3_boss.h"
#include "play/enemies/big_ships.h"
#include "play/step_helpers.h"

#include <algorithm>
#include <iterator>

namespace {

// work14 is the spread, work15 the beams' angle; in the sweep work12 is the
// sub-state and work13 counts its steps.

// Three lines from the nose, one straight along the angle and one the spread
// away on each side, 17 points each.
constexpr int Lines = 3;
constexpr int LinePoints = 17;
constexpr int NarrowestSpread = 15;
constexpr int ClosingFrames = 250;
constexpr int SweepingFrames = 500;

// Line i lies at (1 - i) * spread from the angle, all of them a quarter turn
// round from it: straight left for angle 0.
void SpawnLines(const Enemy& boss, int angle, int kind)
{
    for (int i = 0; i < Lines; i++)
        SpawnNoseBeamLine(boss, WrapHeading((1 - i) * boss.work14 + angle + 90), kind, LinePoints);
}

void FireBeams(const Enemy& boss)
{
    SpawnLines(boss, boss.work15, BeamSegment);
    SparkAtNose(boss);
}

// The sweep's sub-states: the turn of each step (+1 turns the beams a degree
// clockwise, toward up, and the picture with them) and the tick limit that
// ends it: 26 steps up, 11 still, 51 down, 11 still, 26 up; then it holds.
// It ends a degree off where it began, and the next cycle's closing beams
// start from there: kept on purpose.
struct SweepStage {
    int turn;
    int lastTick;
};
constexpr SweepStage sweep[] = {{1, 25}, {0, 10}, {-1, 50}, {0, 10}, {1, 25}};

void StepSweep(Enemy& boss)
{
    if (boss.work12 < 0 || boss.work12 >= static_cast<int>(std::size(sweep)))
        return;
    const SweepStage& stage = sweep[boss.work12];
    boss.work9 += stage.turn;
    boss.work15 -= stage.turn;
    if (TickPast(boss.work13, stage.lastTick))
        boss.work12 += 1;
}

} // namespace

void SpawnBeamPreview(const Enemy& boss)
{
    SpawnLines(boss, boss.work9, BeamPreview);
}

bool StepClosingBeams(Enemy& boss)
{
    if (TickPast(boss.work10, 2))
        boss.work14 = std::max(boss.work14 - 1, NarrowestSpread);
    if (boss.work10 == 0)
        FireBeams(boss);
    // Ends 251 frames after the launch counter's value at the start (0 when
    // the swoopers before have run it round).
    if (++boss.work11 <= ClosingFrames)
        return false;
    boss.work11 = 0;
    boss.work12 = 0;
    boss.work13 = 0;
    boss.work15 = 0;
    return true;
}

bool StepSweepingBeams(Enemy& boss)
{
    LoopCount(boss.work10, 0, 2);
    if (boss.work10 == 0) {
        FireBeams(boss);
        StepSweep(boss);
    }
    if (++boss.work11 <= SweepingFrames)
        return false;
    boss.work11 = 0;
    return true;
}
