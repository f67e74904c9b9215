// What each kind of enemy bullet does in a frame: how it moves, which picture
// it shows and how it is turned, and the puff it leaves behind.
#include "common/asset_handles.h"
#include "common/effects.h"
#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/records.h"
#include "common/trig.h"
#include "platform/platform.h"
#include "play/enemy_bullets.h"
#include "play/step_helpers.h"

#include <span>

namespace {

enum class Motion {
    Still,
    Heading,   // `speed` pixels along the heading
    Straight,  // stepX, stepY pixels a frame
    Zigzag,    // `speed` pixels sideways, 5 up or down by the spin counter
    Boomerang, // out to the right, slowing, back to the left
    Segment,   // a beam piece: shows twice, then goes
};

enum class Turn {
    None,
    Heading,      // drawn along the heading; the angle is kept in spin
    Quarter,      // a laser that flies up or down
    ThreeQuarter, // the round bullet once turned
};

enum class After {
    Nothing,
    Vanish,         // the beam preview shows once
    TurnTowardShip, // once past the ship, up or down toward it
};

struct KindLook {
    int kind;
    Motion motion = Motion::Still;
    int speed = 0;
    int stepX = 0;
    int stepY = 0;
    int lastFrame = 0;     // the picture counter runs 0..lastFrame; 0: it stays
    bool roundSet = false; // the 24_ pictures, else the 32_ ones
    int firstNumber = 0;   // file number of the first picture
    int frameDivisor = 0;  // picture = first + frame / divisor; 0: always the first
    Turn turn = Turn::None;
    double scale = 1.0;
    int puffKind = -1; // -1: no puff
    int puffFrame = 0;
    After after = After::Nothing;
};

// clang-format off
constexpr KindLook kindLooks[] = {
    {.kind = BulletSlow, .motion = Motion::Heading, .speed = 3, .lastFrame = 7,
     .roundSet = true, .firstNumber = 1, .frameDivisor = 2},
    {.kind = BulletDartLeft, .motion = Motion::Straight, .stepX = -15, .lastFrame = 3,
     .firstNumber = 13, .frameDivisor = 2, .puffKind = PuffSmall, .puffFrame = 7},
    // The zigzags' picture counter never moves: always the first picture.
    {.kind = BulletZigzagLeft, .motion = Motion::Zigzag, .speed = -14,
     .firstNumber = 8, .frameDivisor = 2, .puffKind = PuffSmall, .puffFrame = 8},
    {.kind = BulletNeedleFast, .motion = Motion::Heading, .speed = 8,
     .firstNumber = 15, .turn = Turn::Heading},
    {.kind = BulletNeedle, .motion = Motion::Heading, .speed = 6,
     .firstNumber = 15, .turn = Turn::Heading},
    {.kind = BulletBig, .motion = Motion::Heading, .speed = 9, .lastFrame = 3,
     .firstNumber = 13, .frameDivisor = 2, .turn = Turn::Heading, .scale = 1.72,
     .puffKind = PuffSmall, .puffFrame = 5},
    {.kind = BulletLaserLeft, .motion = Motion::Straight, .stepX = -15, .lastFrame = 3,
     .firstNumber = 13, .frameDivisor = 2, .puffKind = PuffSmall, .puffFrame = 4},
    {.kind = BulletLaserDown, .motion = Motion::Straight, .stepY = 15, .lastFrame = 3,
     .firstNumber = 13, .frameDivisor = 2, .turn = Turn::Quarter,
     .puffKind = PuffSmall, .puffFrame = 4},
    {.kind = BulletLaserUp, .motion = Motion::Straight, .stepY = -15, .lastFrame = 3,
     .firstNumber = 13, .frameDivisor = 2, .turn = Turn::Quarter,
     .puffKind = PuffSmall, .puffFrame = 4},
    {.kind = BulletSpray, .motion = Motion::Heading, .speed = 9,
     .firstNumber = 15, .turn = Turn::Heading},
    {.kind = BulletSlowRound, .motion = Motion::Heading, .speed = 4, .lastFrame = 7,
     .roundSet = true, .firstNumber = 1, .frameDivisor = 2},
    {.kind = BulletVolley, .motion = Motion::Heading, .speed = 10,
     .firstNumber = 14, .puffKind = PuffSmall, .puffFrame = 7},
    {.kind = BulletFan, .motion = Motion::Heading, .speed = 8,
     .firstNumber = 15, .turn = Turn::Heading},
    {.kind = BeamPreview, .firstNumber = 18, .turn = Turn::Heading, .after = After::Vanish},
    {.kind = BulletBoomerang, .motion = Motion::Boomerang,
     .firstNumber = 14, .puffKind = PuffSmall, .puffFrame = 0},
    {.kind = BulletDartRight, .motion = Motion::Straight, .stepX = 13, .lastFrame = 3,
     .firstNumber = 13, .frameDivisor = 2, .puffKind = PuffSmall, .puffFrame = 7},
    {.kind = BulletZigzagRight, .motion = Motion::Zigzag, .speed = 12,
     .firstNumber = 8, .frameDivisor = 2, .puffKind = PuffSmall, .puffFrame = 8},
    {.kind = BulletTurning, .motion = Motion::Straight, .stepX = -8,
     .firstNumber = 19, .puffKind = PuffRound, .puffFrame = -2, .after = After::TurnTowardShip},
    {.kind = BulletTurnedUp, .motion = Motion::Straight, .stepY = -8,
     .firstNumber = 19, .turn = Turn::ThreeQuarter, .puffKind = PuffRoundTurned, .puffFrame = -2},
    {.kind = BulletTurnedDown, .motion = Motion::Straight, .stepY = 8,
     .firstNumber = 19, .turn = Turn::ThreeQuarter, .puffKind = PuffRoundTurned, .puffFrame = -2},
    {.kind = BeamSegment, .motion = Motion::Segment,
     .firstNumber = 16, .frameDivisor = 1, .turn = Turn::Heading},
};
// clang-format on

constexpr int LastNumberedKind = BulletTurnedDown;

constexpr bool KindsInOrder()
{
    for (int kind = 0; kind <= LastNumberedKind; kind++) {
        if (kindLooks[kind].kind != kind)
            return false;
    }
    return kindLooks[LastNumberedKind + 1].kind == BeamSegment;
}
static_assert(KindsInOrder());

const KindLook* FindKindLook(int kind)
{
    if (kind >= 0 && kind <= LastNumberedKind)
        return &kindLooks[kind];
    if (kind == BeamSegment)
        return &kindLooks[LastNumberedKind + 1];
    return nullptr;
}

constexpr int ZigzagHalf = 6; // frames each way
constexpr int ZigzagRise = 5;
constexpr int BoomerangTopSpeed = 12;
constexpr int SegmentLastFrame = 1;

// Moves the bullet; false when it has ended and shows nothing more.
bool Move(EnemyBullet& bullet, const KindLook& look)
{
    switch (look.motion) {
    case Motion::Heading:
        bullet.x = AlongHeadingX(bullet.x, bullet.heading, static_cast<float>(look.speed));
        bullet.y = AlongHeadingY(bullet.y, bullet.heading, static_cast<float>(look.speed));
        break;
    case Motion::Straight:
        bullet.x += look.stepX;
        bullet.y += look.stepY;
        break;
    case Motion::Zigzag:
        bullet.x += look.speed;
        bullet.y += bullet.spin < ZigzagHalf ? -ZigzagRise : ZigzagRise;
        LoopCount(bullet.spin, 0, 2 * ZigzagHalf - 1);
        break;
    case Motion::Boomerang:
        // spin is the speed to the left, raised twice a frame up to its cap.
        bullet.x -= bullet.spin;
        bullet.spin += 1;
        bullet.y -= bullet.yStep;
        bullet.spin += 1;
        if (bullet.spin > BoomerangTopSpeed)
            bullet.spin = BoomerangTopSpeed;
        break;
    case Motion::Segment:
        bullet.frame += 1;
        if (bullet.frame > SegmentLastFrame) {
            bullet.active = 0;
            return false;
        }
        break;
    case Motion::Still:
        break;
    }
    if (look.lastFrame > 0)
        LoopCount(bullet.frame, 0, look.lastFrame);
    return true;
}

double DrawAngle(EnemyBullet& bullet, Turn turn)
{
    switch (turn) {
    case Turn::Heading:
        // Heading 90 (left) is the picture's own direction.
        bullet.spin = WrapHeading(bullet.heading - 90);
        return (360 - bullet.spin) * DrawRadiansPerDegree;
    case Turn::Quarter:
        return 90 * DrawRadiansPerDegree;
    case Turn::ThreeQuarter:
        return ThreeQuarterTurn;
    case Turn::None:
        break;
    }
    return 0.0;
}

void Draw(EnemyBullet& bullet, const KindLook& look)
{
    const double angle = DrawAngle(bullet, look.turn);
    const std::span<const int> set =
        look.roundSet ? std::span<const int>(sprites24) : std::span<const int>(sprites32);
    int index = look.firstNumber - 1;
    if (look.frameDivisor > 0)
        index += bullet.frame / look.frameDivisor;
    DrawRotaGraph(bullet.x, bullet.y, look.scale, angle, PictureAt(set, index), 1, 0);
}

// Once past the ship's x, toward it: level with it counts as above.
void TurnTowardShip(EnemyBullet& bullet)
{
    if (bullet.x < player.x)
        bullet.kind = bullet.y <= player.y ? BulletTurnedDown : BulletTurnedUp;
}

} // namespace

void MoveEnemyBullet(EnemyBullet& bullet)
{
    const KindLook* look = FindKindLook(bullet.kind);
    if (look == nullptr)
        return;
    if (!Move(bullet, *look))
        return;
    Draw(bullet, *look);
    if (look->puffKind >= 0)
        SpawnEffect(bullet.x, bullet.y, look->puffKind, 35, 0, 0, look->puffFrame);
    if (look->after == After::Vanish)
        bullet.active = 0;
    else if (look->after == After::TurnTowardShip)
        TurnTowardShip(bullet);
}
