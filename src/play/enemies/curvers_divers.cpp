// The stage-3 flyers that need no phases: the slow curver, which bends its
// dive a degree every seven frames and fires a slow aimed shot every two
// seconds, and the two rings of ten that pass through the screen centre: the
// spiral divers, each circling a centre that runs through the middle, and the
// centre crossers, which fly straight through it one after another.
#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/enemies/enemies.h"
#include "play/step_helpers.h"

namespace {

// ---- slow curver ----------------------------------------------------------------

constexpr float CurverSpeed = 3;
constexpr int CurverLastFrame = 6;
constexpr int CurverTurnLimit = 6; // a turn every seventh frame
constexpr int CurverShotInterval = 120;
constexpr int CurverShotHalfBox = 5;
constexpr Bounds curverBounds{.bottom = 580};

// ---- rings ----------------------------------------------------------------------

constexpr int ScreenCentreX = 320;
constexpr int ScreenCentreY = 240;
constexpr int RingClosing = 4;   // px a frame along the line through the centre
constexpr int DiverCircling = 3; // degrees a frame round the diver's own centre
constexpr int DiverLastDistance = -230;
constexpr int CrosserLastFrame = 390;
constexpr int RingSpin = 5; // degrees a frame of the picture's turn

// The point `distance` px from (centreX, centreY) at a polar angle: 0 straight
// below, 90 to the right. It is the point `distance` px back along that angle
// taken as a heading, worked out the same way.
int AroundX(int centreX, int angle, int distance)
{
    return AlongHeadingX(centreX, angle, static_cast<float>(-distance));
}

int AroundY(int centreY, int angle, int distance)
{
    return AlongHeadingY(centreY, angle, static_cast<float>(-distance));
}

// Where the ring member's line now reaches (work12, work13), work10 px from
// the screen centre on angle work9; the distance then shrinks through 0 and on
// below it, beyond the centre.
void RunDownLine(Enemy& member)
{
    member.work12 = AroundX(ScreenCentreX, member.work9, member.work10);
    member.work13 = AroundY(ScreenCentreY, member.work9, member.work10);
    member.work10 -= RingClosing;
}

// The picture's turn goes back to 0 past 359.
void SpinPicture(Enemy& member)
{
    TurnPast359(member.work14, RingSpin);
}

} // namespace

// work11 the heading, never wrapped: from every scripted start it stays
// between 135 and about 185. work9 the picture's angle, turned with it;
// work12 the picture tick; work13 the turn timer; work10 the shot timer;
// work15 the last aim. The turn runs only while phase is 0, and nothing
// changes phase.
void StepSlowCurver(Enemy& curver)
{
    MoveOnHeading(curver, curver.work11, CurverSpeed);
    FreeWhenOutside(curver, curverBounds);
    StepPicture(curver.work12, 1, curver.frame, CurverLastFrame);
    if (curver.phase == 0 && TickPast(curver.work13, CurverTurnLimit)) {
        curver.work11 += 1;
        curver.work9 -= 1;
    }
    curver.work10 += 1;
    if (curver.work10 == CurverShotInterval) {
        curver.work10 = 0;
        FireAimedShot(curver, curver.work15, BulletSlow, CurverShotHalfBox, CurverShotHalfBox);
    }
}

// Circles its own centre (work12, work13) on a radius (phase) that grows 1 px a
// frame, 3 degrees a frame on angle work11, while the centre runs down its
// line; gone once the line has run 230 px beyond the screen centre.
void StepSpiralDiver(Enemy& diver)
{
    RunDownLine(diver);
    diver.x = AroundX(diver.work12, diver.work11, diver.phase);
    diver.y = AroundY(diver.work13, diver.work11, diver.phase);
    diver.phase += 1;
    // Back by 359, as headings are: a circle gains a degree each time round.
    diver.work11 = WrapHeading(diver.work11 + DiverCircling);
    SpinPicture(diver);
    if (diver.work10 < DiverLastDistance)
        diver.state = EnemyFree;
}

// Flies its line itself; work15 counts its frames, and it is gone in its
// 391st wherever it is.
void StepCentreCrosser(Enemy& crosser)
{
    RunDownLine(crosser);
    crosser.x = crosser.work12;
    crosser.y = crosser.work13;
    SpinPicture(crosser);
    crosser.work15 += 1;
    if (crosser.work15 > CrosserLastFrame)
        crosser.state = EnemyFree;
}
