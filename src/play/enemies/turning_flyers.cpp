// The turning flyers: small ships that fly at 3 pixels a frame, bend their
// path by a fixed turning program and now and then fire a slow shot at the
// ship. work11 is the heading, work9 the draw angle, work10 the fire timer,
// work12 the step of the program and work13 the frames spent in it.
#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/step_helpers.h"

namespace {

constexpr float FlyerSpeed = 3;
constexpr int ShotHalfBox = 5;

// A timed step of a turning program: every frame the heading turns by `turn`
// and the draw angle by the opposite, until the step's frame count passes
// `limit` (limit + 1 frames).
struct TurnStep {
    int turn;
    int limit;
};

constexpr int KeepHeading = -1;

// The timed steps, then a last step that lasts until the flyer is removed and
// either keeps the heading reached or holds it at a fixed heading.
struct TurnProgram {
    int count = 0;
    TurnStep steps[3] = {};
    int lastHeading = KeepHeading;
};

// The arc flyers fly straight, turn 92 degrees in 46 frames and then keep or
// fix their heading; the S-curve and double-arc flyers run three turns.
constexpr TurnProgram arcKeep{2, {{0, 110}, {2, 45}}};
constexpr TurnProgram arcRight{2, {{0, 130}, {2, 45}}, 270};
constexpr TurnProgram quickArcLeft{2, {{0, 20}, {-2, 45}}, 90};
constexpr TurnProgram arcLeft{2, {{0, 110}, {-2, 45}}, 90};
constexpr TurnProgram sCurve{3, {{-1, 80}, {1, 65}, {-1, 45}}};
constexpr TurnProgram doubleArc{3, {{1, 90}, {0, 46}, {1, 45}}};

constexpr Bounds curlBounds{.left = -60, .bottom = 520};
constexpr Bounds uTurnBounds{.top = -50, .bottom = 550};
constexpr Bounds sideBounds{.left = -80, .right = 720};
constexpr Bounds leftBound{.left = -50};

struct FlyerKind {
    int type;
    Bounds bounds;
    int lastFrame;
    int fireInterval;
    int32_t Enemy::*aimWord;
    TurnProgram program; // the types that turn by a program alone
};

const FlyerKind flyerKinds[] = {
    {CurlFlyer, curlBounds, 5, 120, &Enemy::work14, {}},
    {UTurnFlyer, uTurnBounds, 5, 120, &Enemy::work15, {}},
    {ArcFlyer, sideBounds, 6, 120, &Enemy::work15, arcKeep},
    {ArcFlyerRight, sideBounds, 6, 120, &Enemy::work15, arcRight},
    {QuickArcFlyerLeft, sideBounds, 6, 120, &Enemy::work15, quickArcLeft},
    {ArcFlyerLeft, leftBound, 5, 140, &Enemy::work15, arcLeft},
    {SCurveFlyer, leftBound, 5, 150, &Enemy::work15, sCurve},
    {DoubleArcFlyer, leftBound, 5, 150, &Enemy::work15, doubleArc},
};

const FlyerKind* FindFlyerKind(int type)
{
    for (const FlyerKind& kind : flyerKinds) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

// The heading falls by 7 degrees every 11 frames for the flyer's whole life;
// the draw angle counts the turns. Never wrapped: the flyer leaves first.
void Curl(Enemy& flyer)
{
    if (TickPast(flyer.work12, 10)) {
        flyer.work11 -= 7;
        flyer.work9 += 1;
    }
}

// 91 frames straight, then 25 turns of 7 degrees, one every third frame
// (work14 paces them), then straight on.
void UTurn(Enemy& flyer)
{
    switch (flyer.work12) {
    case 0:
        flyer.work13 += 1;
        if (flyer.work13 > 90) {
            flyer.work12 = 1;
            flyer.work13 = 0;
            flyer.work14 = 0;
        }
        break;
    case 1:
        if (TickPast(flyer.work14, 2)) {
            flyer.work11 = WrapHeading(flyer.work11 - 7);
            flyer.work9 += 1;
        }
        flyer.work13 += 1;
        if (flyer.work13 > 75)
            flyer.work12 = 2;
        break;
    default:
        break;
    }
}

// These headings are never wrapped: from every scripted start they stay
// within 0..359.
void RunTurnProgram(Enemy& flyer, const TurnProgram& program)
{
    const int step = flyer.work12;
    if (step >= 0 && step < program.count) {
        const TurnStep& timed = program.steps[step];
        flyer.work9 -= timed.turn;
        flyer.work11 += timed.turn;
        if (TickPast(flyer.work13, timed.limit))
            flyer.work12 += 1;
    } else if (step == program.count && program.lastHeading != KeepHeading) {
        // Only the heading is set: the picture keeps the angle the turn left it at.
        flyer.work11 = program.lastHeading;
    }
}

void Fire(Enemy& flyer, const FlyerKind& kind)
{
    flyer.work10 += 1;
    if (flyer.work10 != kind.fireInterval)
        return;
    // The curl flyer's timer runs on past its interval: it fires once.
    if (flyer.type != CurlFlyer)
        flyer.work10 = 0;
    FireAimedShot(flyer, flyer.*kind.aimWord, BulletSlow, ShotHalfBox, ShotHalfBox);
}

} // namespace

void StepTurningFlyer(Enemy& flyer)
{
    const FlyerKind* kind = FindFlyerKind(flyer.type);
    if (kind == nullptr)
        return;
    MoveOnHeading(flyer, flyer.work11, FlyerSpeed);
    FreeWhenOutside(flyer, kind->bounds);
    AdvancePicture(flyer, 1, kind->lastFrame);
    switch (flyer.type) {
    case CurlFlyer:
        Curl(flyer);
        break;
    case UTurnFlyer:
        UTurn(flyer);
        break;
    default:
        RunTurnProgram(flyer, kind->program);
        break;
    }
    Fire(flyer, *kind);
}
