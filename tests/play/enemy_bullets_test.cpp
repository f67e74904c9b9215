// The enemy bullets: each kind's flight, picture and puff, and the pass's
// removal off screen, absorption by the options, hit on the ship and blocking
// by rocks. Bullets of a kind without a row stay put: the pass's own tests
// use them.
#include "common/captions.h"
#include "common/effects.h"
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "play/hits_fixture.h"
#include "play/play.h"

#include <cmath>

namespace {

constexpr int StillKind = 50; // no row: neither moves nor shows

class EnemyBullets : public HitsTest {
  protected:
    static EnemyBullet& Bullet(int slot, int x, int y, int kind, int halfW = 5, int halfH = 5)
    {
        EnemyBullet& bullet = enemyBullets[slot];
        bullet.active = 1;
        bullet.x = x;
        bullet.y = y;
        bullet.kind = kind;
        bullet.frame = 0;
        bullet.halfW = halfW;
        bullet.halfH = halfH;
        return bullet;
    }

    // Runs the pass `frames` times and returns the bullet's places after each.
    static std::vector<std::pair<int, int>> Path(const EnemyBullet& bullet, int frames)
    {
        std::vector<std::pair<int, int>> path;
        for (int i = 0; i < frames; i++) {
            UpdateEnemyBullets();
            path.emplace_back(bullet.x, bullet.y);
        }
        return path;
    }
};

// The flight of each kind: its steps in x and y over the first frames.
TEST_F(EnemyBullets, FlightOfEachKind)
{
    struct Case {
        int kind;
        int heading;
        std::vector<std::pair<int, int>> steps; // the step of each frame, the last repeating
    };
    const Case cases[] = {
        {BulletSlow, 270, {{3, 0}}},       {BulletSlow, 90, {{-3, 0}}},
        {BulletSlow, 45, {{-3, -3}}}, // 2.12 each way, rounded down from positive places
        {BulletSlow, 0, {{0, -3}}},        {BulletDartLeft, 0, {{-15, 0}}},
        {BulletNeedleFast, 270, {{8, 0}}}, {BulletNeedle, 180, {{0, 6}}},
        {BulletBig, 270, {{9, 0}}},        {BulletLaserLeft, 0, {{-15, 0}}},
        {BulletLaserDown, 0, {{0, 15}}},   {BulletLaserUp, 0, {{0, -15}}},
        {BulletSpray, 270, {{9, 0}}},      {BulletSlowRound, 270, {{4, 0}}},
        {BulletVolley, 270, {{10, 0}}},    {BulletFan, 270, {{8, 0}}},
        {BulletDartRight, 0, {{13, 0}}},   {BulletTurnedUp, 0, {{0, -8}}},
        {BulletTurnedDown, 0, {{0, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.heading);
        EnemyBullet& bullet = Bullet(0, 320, 240, c.kind);
        bullet.heading = c.heading;
        int x = 320, y = 240;
        for (int frame = 0; frame < 6; frame++) {
            UpdateEnemyBullets();
            const auto& step = c.steps[std::min<size_t>(frame, c.steps.size() - 1)];
            x += step.first;
            y += step.second;
            ASSERT_EQ(bullet.x, x) << frame;
            ASSERT_EQ(bullet.y, y) << frame;
        }
    }
}

// The boomerang starts at 15 px a frame to the right, slows by 2 a frame,
// turns back and settles at 12 to the left; it falls by yStep all along.
TEST_F(EnemyBullets, BoomerangPath)
{
    SpawnEnemyBullet(100, 300, BulletBoomerang, 5, 5, {.yStep = 3});
    const EnemyBullet& bullet = enemyBullets[0];
    const int xSteps[] = {15, 13, 11, 9, 7, 5, 3, 1, -1, -3, -5, -7, -9, -11, -12, -12, -12};
    int x = 100, y = 300;
    for (int step : xSteps) {
        UpdateEnemyBullets();
        x += step;
        y -= 3;
        ASSERT_EQ(bullet.x, x);
        ASSERT_EQ(bullet.y, y);
    }
    EXPECT_EQ(bullet.spin, 12);
}

// The zigzags weave 5 px up for 6 frames and 5 down for 6; a pair spawned
// with phases 0 and 6 weaves in opposite ways.
TEST_F(EnemyBullets, ZigzagPaths)
{
    SpawnEnemyBullet(500, 240, BulletZigzagLeft, 5, 5, {.phase = 0});
    SpawnEnemyBullet(500, 240, BulletZigzagLeft, 5, 5, {.phase = 6});
    SpawnEnemyBullet(100, 240, BulletZigzagRight, 5, 5, {.phase = 0});
    for (int frame = 1; frame <= 24; frame++) {
        UpdateEnemyBullets();
        const int cycle = (frame - 1) % 12;
        const int rise = cycle < 6 ? 5 * (cycle + 1) : 5 * (11 - cycle);
        ASSERT_EQ(enemyBullets[0].x, 500 - 14 * frame);
        ASSERT_EQ(enemyBullets[0].y, 240 - rise) << frame;
        ASSERT_EQ(enemyBullets[1].y, 240 + rise) << frame;
        ASSERT_EQ(enemyBullets[2].x, 100 + 12 * frame);
        ASSERT_EQ(enemyBullets[2].y, 240 - rise) << frame;
    }
}

// Picture, turn, scale and puff of each kind over its first frames.
TEST_F(EnemyBullets, PictureAndPuffOfEachKind)
{
    const double k = DrawRadiansPerDegree;
    struct Case {
        int kind, heading;
        std::vector<const char*> pictures; // frames 1, 2, 3, ...
        double angle;
        double scale;
        int puffKind, puffFrame; // -1: none
    };
    const Case cases[] = {
        {BulletSlow,
         90,
         {"24_001", "24_002", "24_002", "24_003", "24_003", "24_004", "24_004", "24_001"},
         0,
         1.0,
         -1,
         0},
        {BulletSlowRound, 90, {"24_001", "24_002", "24_002", "24_003"}, 0, 1.0, -1, 0},
        {BulletDartLeft, 0, {"32_013", "32_014", "32_014", "32_013"}, 0, 1.0, PuffSmall, 7},
        {BulletZigzagLeft, 0, {"32_008", "32_008", "32_008"}, 0, 1.0, PuffSmall, 8},
        {BulletNeedleFast, 0, {"32_015", "32_015"}, 91 * k, 1.0, -1, 0},
        {BulletNeedle, 90, {"32_015"}, 360 * k, 1.0, -1, 0},
        {BulletBig, 180, {"32_013", "32_014", "32_014", "32_013"}, 270 * k, 1.72, PuffSmall, 5},
        {BulletLaserLeft, 0, {"32_013", "32_014"}, 0, 1.0, PuffSmall, 4},
        {BulletLaserDown, 0, {"32_013", "32_014"}, 90 * k, 1.0, PuffSmall, 4},
        {BulletLaserUp, 0, {"32_013", "32_014"}, 90 * k, 1.0, PuffSmall, 4},
        {BulletSpray, 45, {"32_015"}, 46 * k, 1.0, -1, 0},
        {BulletVolley, 90, {"32_014", "32_014"}, 0, 1.0, PuffSmall, 7},
        {BulletFan, 359, {"32_015"}, 91 * k, 1.0, -1, 0},
        {BeamPreview, 270, {"32_018"}, 180 * k, 1.0, -1, 0},
        {BulletBoomerang, 0, {"32_014", "32_014"}, 0, 1.0, PuffSmall, 0},
        {BulletDartRight, 0, {"32_013", "32_014"}, 0, 1.0, PuffSmall, 7},
        {BulletZigzagRight, 0, {"32_008", "32_008"}, 0, 1.0, PuffSmall, 8},
        {BulletTurning, 0, {"32_019", "32_019"}, 0, 1.0, PuffRound, -2},
        {BulletTurnedUp, 0, {"32_019"}, ThreeQuarterTurn, 1.0, PuffRoundTurned, -2},
        {BulletTurnedDown, 0, {"32_019"}, ThreeQuarterTurn, 1.0, PuffRoundTurned, -2},
        {BeamSegment, 0, {"32_016", "32_017"}, 91 * k, 1.0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (Effect& effect : effects)
            effect.active = 0;
        player.x = 0; // the turning bullet stays on its course
        SpawnEnemyBullet(320, 240, c.kind, 5, 5, {.heading = c.heading});
        EnemyBullet& bullet = enemyBullets[0];
        TakeDrawCalls();
        for (size_t frame = 0; frame < c.pictures.size(); frame++) {
            for (Effect& effect : effects)
                effect.active = 0;
            UpdateEnemyBullets();
            const std::vector<DrawCall> calls = TakeDrawCalls();
            ASSERT_EQ(calls.size(), 1u) << frame;
            const DrawCall& call = calls[0];
            EXPECT_EQ(call.op, DrawOp::DrawRotaGraph);
            EXPECT_EQ(call.picture, c.pictures[frame]) << frame;
            EXPECT_EQ(call.x, bullet.x);
            EXPECT_EQ(call.y, bullet.y);
            EXPECT_FLOAT_EQ(call.angle, c.angle);
            EXPECT_EQ(call.scale, c.scale);
            EXPECT_EQ(call.transFlag, 1);
            EXPECT_EQ(call.blendMode, BlendNone);
            if (c.puffKind < 0) {
                EXPECT_EQ(EffectsInUse(), 0);
                continue;
            }
            ASSERT_EQ(EffectsInUse(), 1);
            const Effect& puff = effects[0];
            EXPECT_EQ(puff.kind, c.puffKind);
            EXPECT_EQ(puff.frame, c.puffFrame);
            EXPECT_EQ(puff.life, 35);
            EXPECT_EQ(puff.x, bullet.x);
            EXPECT_EQ(puff.y, bullet.y);
            EXPECT_EQ(puff.dx, 0);
            EXPECT_EQ(puff.dy, 0);
        }
        // The preview shows once, the beam piece twice: then they are gone
        // without another picture.
        if (c.kind == BeamPreview || c.kind == BeamSegment) {
            EXPECT_EQ(bullet.active, c.kind == BeamPreview ? 0 : 1);
            UpdateEnemyBullets();
            EXPECT_EQ(bullet.active, 0);
            EXPECT_TRUE(TakeDrawCalls().empty());
        }
        bullet.active = 0;
    }
}

// The draw angle is kept in spin: the heading less 90, wrapped by 359.
TEST_F(EnemyBullets, DrawAngleKeptInSpin)
{
    const int cases[][2] = {{0, 269}, {89, 358}, {90, 0}, {180, 90}, {359, 269}};
    for (const auto& c : cases) {
        EnemyBullet& bullet = Bullet(0, 320, 240, BulletFan);
        bullet.heading = c[0];
        UpdateEnemyBullets();
        EXPECT_EQ(bullet.spin, c[1]) << c[0];
    }
}

// A turning bullet turns once it is past the ship's x: down when at or above
// the ship's y, up when below it; level with the ship's x it flies on.
TEST_F(EnemyBullets, TurningBulletAtTheShip)
{
    struct Case {
        int startX, y;
        int kindAfter1, kindAfter2;
    };
    const Case cases[] = {
        {308, 240, BulletTurning, BulletTurnedDown}, // x 300 = the ship's: one more frame
        {309, 240, BulletTurning, BulletTurnedDown}, // level: down
        {309, 239, BulletTurning, BulletTurnedDown},    {309, 241, BulletTurning, BulletTurnedUp},
        {307, 100, BulletTurnedDown, BulletTurnedDown},
    };
    player.x = 300;
    player.y = 240;
    player.invincibleTime = 50; // passes through the ship
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startX * 1000 + c.y);
        EnemyBullet& bullet = Bullet(0, c.startX, c.y, BulletTurning);
        UpdateEnemyBullets();
        EXPECT_EQ(bullet.kind, c.kindAfter1);
        UpdateEnemyBullets();
        EXPECT_EQ(bullet.kind, c.kindAfter2);
        const int x = bullet.x;
        const int y = bullet.y;
        player.y = 0; // once turned, it never turns again
        UpdateEnemyBullets();
        player.y = 240;
        EXPECT_EQ(bullet.kind, c.kindAfter2);
        EXPECT_EQ(bullet.x, x);
        EXPECT_EQ(bullet.y, c.kindAfter2 == BulletTurnedDown ? y + 8 : y - 8);
    }
}

// Outside x -20..660, y -20..500 a bullet is removed, after it was drawn at
// its new place; a beam piece spawned outside shows once, off screen.
TEST_F(EnemyBullets, RemovedOffScreen)
{
    const int cases[][3] = {
        {-20, 240, 1}, {-21, 240, 0}, {660, 240, 1}, {661, 240, 0},
        {320, -20, 1}, {320, -21, 0}, {320, 500, 1}, {320, 501, 0},
    };
    for (const auto& c : cases) {
        EnemyBullet& bullet = Bullet(0, c[0], c[1], StillKind);
        UpdateEnemyBullets();
        EXPECT_EQ(bullet.active, c[2]) << c[0] << "," << c[1];
    }
    TakeDrawCalls();
    EnemyBullet& dart = Bullet(0, -10, 240, BulletDartLeft);
    UpdateEnemyBullets();
    EXPECT_EQ(dart.active, 0);
    const std::vector<DrawCall> drawn = TakeDrawCalls();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x, -25);

    SpawnEnemyBullet(700, 240, BeamSegment, 3, 3, {.heading = 90});
    UpdateEnemyBullets();
    EXPECT_EQ(enemyBullets[0].active, 0);
    EXPECT_EQ(TakeDrawCalls().size(), 1u);
}

// The options swallow bullets for a point each: only while options are
// owned and the ship lives, one option at most per bullet.
TEST_F(EnemyBullets, OptionsAbsorb)
{
    player.optionX[0] = 200;
    player.optionY[0] = 200;
    player.optionX[1] = 204;
    player.optionY[1] = 200;
    struct Case {
        int options, lives;
        int x, y;
        int active, score, circleX;
    };
    const Case cases[] = {
        {2, 0, 202, 200, 0, 1, 200}, // over both: option 0 only
        {1, 0, 215, 200, 0, 1, 200}, // 15 apart, reach 16
        {1, 0, 216, 200, 1, 0, 0},   // 16 apart
        {2, 0, 219, 200, 0, 1, 204}, // only option 1 reaches
        {0, 0, 200, 200, 1, 0, 0},   // no options
        {2, -1, 200, 200, 1, 0, 0},  // dying
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 100 + c.options * 10 - c.lives);
        player.optionCount = c.options;
        gameState.lives = c.lives;
        gameState.score = 0;
        EnemyBullet& bullet = Bullet(0, c.x, c.y, StillKind);
        TakeDrawCalls();
        UpdateEnemyBullets();
        EXPECT_EQ(bullet.active, c.active);
        EXPECT_EQ(gameState.score, c.score);
        const std::vector<DrawCall> circles = Calls(TakeDrawCalls(), DrawOp::DrawCircle);
        ASSERT_EQ(circles.size(), c.score ? 1u : 0u);
        if (c.score)
            ExpectDisc(circles[0], c.circleX, 200, 20, MakeColor(250, 250, 10), BlendNone, 0);
    }
}

// A bullet over the ship takes a life and is used up; the sparks fly further
// than from an enemy's body. The bullets after it in the same pass find the
// ship invincible and stay live.
TEST_F(EnemyBullets, HitOnTheShip)
{
    player.x = 300;
    player.y = 240;
    Bullet(3, 321, 240, StillKind, 5, 5); // 21 apart, reach 22
    Bullet(4, 300, 240, StillKind);
    Bullet(5, 322, 240, StillKind, 5, 5); // out of reach
    const std::vector<int> numbers = NextRandoms({3, 25, 22, 22}, 60);
    UpdateEnemyBullets();
    EXPECT_EQ(enemyBullets[3].active, 0);
    EXPECT_EQ(enemyBullets[4].active, 1);
    EXPECT_EQ(enemyBullets[5].active, 1);
    EXPECT_EQ(gameState.lives, 1);
    EXPECT_EQ(player.invincibleTime, 110);
    EXPECT_EQ(playerHitFlag, 1);
    EXPECT_EQ(gameState.soundRequest, SoundPlayerHit);
    EXPECT_EQ(captions[0].life, 0);
    ASSERT_EQ(EffectsInUse(), 60);
    for (int i = 0; i < 60; i++) {
        ASSERT_EQ(effects[i].kind, numbers[4 * i]);
        ASSERT_EQ(effects[i].life, numbers[4 * i + 1] + 10);
        ASSERT_EQ(effects[i].dx, numbers[4 * i + 2] - 11);
        ASSERT_EQ(effects[i].dy, numbers[4 * i + 3] - 11);
        ASSERT_EQ(effects[i].x, 300);
    }

    // Invincible: bullets pass through and stay.
    UpdateEnemyBullets();
    EXPECT_EQ(enemyBullets[4].active, 1);
    EXPECT_EQ(gameState.lives, 1);
}

// 1 to 0 opens the last-life notice with sound 7; 0 to -1 plays sound 3,
// starts the death picture and shows no notice; below 0 a bullet over the
// ship vanishes harmlessly.
TEST_F(EnemyBullets, LastLivesAndTheDyingShip)
{
    player.x = 300;
    player.y = 240;
    player.frame = 7;
    gameState.lives = 1;
    Bullet(0, 300, 240, StillKind);
    UpdateEnemyBullets();
    EXPECT_EQ(gameState.lives, 0);
    EXPECT_EQ(gameState.soundRequest, SoundPlayerHit);
    EXPECT_EQ(captions[0].kind, CaptionLastLife);
    EXPECT_EQ(captions[0].life, 100);
    EXPECT_EQ(player.frame, 7);

    captions[0].life = 0;
    player.invincibleTime = 0;
    player.deathScale = 2.0f;
    Bullet(0, 300, 240, StillKind);
    UpdateEnemyBullets();
    EXPECT_EQ(gameState.lives, -1);
    EXPECT_EQ(gameState.soundRequest, SoundLastLifeLost);
    EXPECT_EQ(player.frame, 0);
    EXPECT_EQ(player.deathScale, 0.0f);
    EXPECT_EQ(captions[0].life, 0);

    player.invincibleTime = 0;
    gameState.soundRequest = 0;
    for (Effect& effect : effects)
        effect.active = 0;
    Bullet(0, 300, 240, StillKind);
    UpdateEnemyBullets();
    EXPECT_EQ(enemyBullets[0].active, 0);
    EXPECT_EQ(gameState.lives, -1);
    EXPECT_EQ(gameState.soundRequest, 0);
    EXPECT_EQ(player.invincibleTime, 0);
    EXPECT_EQ(EffectsInUse(), 0);
}

// The beam preview removes itself before the options and the ship are
// looked at: it never hits and is never absorbed.
TEST_F(EnemyBullets, PreviewNeverHits)
{
    player.x = 300;
    player.y = 240;
    player.optionCount = 1;
    player.optionX[0] = 300;
    player.optionY[0] = 240;
    SpawnEnemyBullet(300, 240, BeamPreview, 0, 0, {.heading = 90});
    UpdateEnemyBullets();
    EXPECT_EQ(enemyBullets[0].active, 0);
    EXPECT_EQ(gameState.lives, 2);
    EXPECT_EQ(gameState.score, 0);
}

// Alive rocks of class 100 stop bullets with a flash at the bullet, one per
// rock, whether or not an earlier step removed the bullet; other rock classes
// and exploding rocks let them through.
TEST_F(EnemyBullets, RocksBlock)
{
    struct Case {
        int rockClass, rockState;
        bool secondRock, overShip;
        int active, flashes;
    };
    const Case cases[] = {
        {DrawObstacle, EnemyAlive, false, false, 0, 1},
        {DrawObstacle, EnemyAlive, true, false, 0, 2},
        {DrawObstacle, EnemyAlive, false, true, 0, 1}, // hit the ship first, still flashes
        {DrawObstacleHalf, EnemyAlive, false, false, 1, 0},
        {DrawObstacleSmall, EnemyAlive, false, false, 1, 0},
        {DrawObstacleGiant, EnemyAlive, false, false, 1, 0},
        {DrawObstacle, EnemyExploding, false, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rockClass * 10 + c.rockState);
        for (Enemy& enemy : enemies)
            enemy.state = EnemyFree;
        Alive(10, 400, 300, 9999999, c.rockClass, 35, 35).state = c.rockState;
        if (c.secondRock)
            Alive(20, 430, 300, 9999999, DrawObstacle, 35, 35);
        player.x = c.overShip ? 410 : -1000;
        player.y = 300;
        player.invincibleTime = 0;
        gameState.lives = 2;
        EnemyBullet& bullet = Bullet(0, 410, 300, StillKind, 3, 3);
        TakeDrawCalls();
        UpdateEnemyBullets();
        EXPECT_EQ(bullet.active, c.active);
        const std::vector<DrawCall> circles = Calls(TakeDrawCalls(), DrawOp::DrawCircle);
        ASSERT_EQ(circles.size(), static_cast<size_t>(c.flashes));
        for (const DrawCall& circle : circles)
            ExpectDisc(circle, 410, 300, 15, MakeColor(250, 200, 100), BlendAlpha, 200);
        EXPECT_EQ(gameState.lives, c.overShip ? 1 : 2);
    }
}

// A bullet of a kind without a row stays where it is and shows nothing.
TEST_F(EnemyBullets, UnknownKindStaysPut)
{
    for (int kind : {20, 99, 101, -1}) {
        EnemyBullet& bullet = Bullet(0, 123, 234, kind);
        bullet.frame = 5;
        UpdateEnemyBullets();
        EXPECT_EQ(bullet.x, 123);
        EXPECT_EQ(bullet.y, 234);
        EXPECT_EQ(bullet.frame, 5);
        EXPECT_EQ(bullet.active, 1);
    }
    EXPECT_TRUE(TakeDrawCalls().empty());
}

} // namespace
