#include "common/enemy_sets.h"
#include "play/enemy_family_fixture.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using CrossingShooters = EnemyFamilyTest;

// Keeps one member of the code's group, in slot 0, and frees the others.
Enemy& OnlyFirstMember(int code)
{
    EXPECT_TRUE(SpawnCode(code));
    for (int slot = 1; slot < EnemyCount; slot++)
        enemies[slot].state = EnemyFree;
    return enemies[0];
}

// Puts an enemy of the type into slot `slot` with the words a test gives.
Enemy& Place(int slot, int type, int x, int y)
{
    Enemy& enemy = enemies[slot];
    enemy.state = EnemyAlive;
    enemy.type = type;
    enemy.x = x;
    enemy.y = y;
    enemy.frame = 0;
    return enemy;
}

// ---- pass shooter ---------------------------------------------------------------

// One shot, in the first frame the shooter is strictly past the ship's x, aimed
// from where it stands after that frame's move; the aim word keeps -90 where the
// bullet's heading is 269. The slot is freed at its far bound.
TEST_F(CrossingShooters, PassShooterFiresOnceOnPassingTheShip)
{
    struct Case {
        int code, playerX;
        int shotFrame, shotX, aim, heading;
        int freedFrame;
    };
    const Case cases[] = {
        {15, 300, 127, 299, -90, 269, 244}, // leftwards from 680 at 3 px a frame
        {15, 299, 128, 296, -90, 269, 244}, // level with the ship is not past it
        {15, 700, 1, 677, -90, 269, 244},   // already past the ship when it first moves
        {16, 300, 114, 302, 89, 89, 244},   // rightwards from -40
        {16, 302, 115, 305, 89, 89, 244},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " ship x " << c.playerX);
        ResetTables();
        Enemy& shooter = OnlyFirstMember(c.code);
        player.x = c.playerX;
        player.y = 400; // the shooter's height: a level shot
        int shots = 0;
        int freedAt = 0;
        Frames(260, [&](int frame) {
            const int live = LiveBullets();
            if (live != shots) {
                EXPECT_EQ(frame, c.shotFrame);
                EXPECT_EQ(shooter.x, c.shotX);
                EXPECT_EQ(shooter.work14, c.aim);
                EXPECT_EQ(shooter.work11, 1);
                EXPECT_EQ(BulletsSeen(), (std::vector<BulletSeen>{{BulletSlow, c.shotX, 400, 5, 5,
                                                                   0, c.heading, Old, Old}}));
            }
            shots = live;
            if (shooter.state == EnemyFree && freedAt == 0)
                freedAt = frame;
            EXPECT_EQ(gameState.soundRequest, 0);
        });
        EXPECT_EQ(shots, 1);
        EXPECT_EQ(freedAt, c.freedFrame);
    }
}

// A shot that finds no bullet slot is not tried again.
TEST_F(CrossingShooters, PassShooterMissedShotIsNotRetried)
{
    Enemy& shooter = OnlyFirstMember(15);
    player.x = 300;
    FillBullets();
    for (int frame = 1; frame <= 127; frame++)
        Frame();
    EXPECT_EQ(shooter.work11, 1);
    for (EnemyBullet& bullet : enemyBullets)
        bullet.active = 0;
    for (int frame = 128; frame <= 240; frame++)
        Frame();
    EXPECT_EQ(LiveBullets(), 0);
}

// The six of a group are drawn in slot order at their new positions, each
// turned by its fixed angle, a new picture every third frame from the one the
// code gave it, running 0..6.
TEST_F(CrossingShooters, PassShooterPictures)
{
    for (int code : {15, 16}) {
        SCOPED_TRACE(code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(code));
        const int turn = code == 15 ? 270 : 90;
        const int step = code == 15 ? -3 : 3;
        for (int frame = 1; frame <= 24; frame++) {
            const std::vector<DrawCall> calls = Frame();
            ASSERT_EQ(calls.size(), 6u);
            for (int j = 0; j < 6; j++) {
                SCOPED_TRACE(testing::Message() << "frame " << frame << " member " << j);
                const int start = code == 15 ? 680 + 100 * j : -40 - 100 * j;
                EXPECT_EQ(calls[j].op, DrawOp::DrawRotaGraph);
                EXPECT_EQ(calls[j].picture, PictureName(80, 1 + (j + frame / 3) % 7));
                EXPECT_EQ(calls[j].x, start + step * frame);
                EXPECT_DOUBLE_EQ(calls[j].angle, Turn(turn));
            }
        }
    }
}

// ---- looping shooters -------------------------------------------------------------

// The circle's step is taken from where the shooter stands, the drift added
// after it; the heading turns 5 degrees a frame.
TEST_F(CrossingShooters, LoopingShooterFirstSteps)
{
    Enemy& left = OnlyFirstMember(19); // (680, 100), heading 0, drifting left
    const int expected[][3] = {{677, 97, 5}, {673, 94, 10}, {669, 91, 15}, {665, 88, 20}};
    for (const auto& e : expected) {
        Frame();
        EXPECT_EQ(left.x, e[0]);
        EXPECT_EQ(left.y, e[1]);
        EXPECT_EQ(left.work9, e[2]);
    }
}

// Circling as fast as it drifts, the shooter stands still when the circle runs
// against the drift: heading 270 for the left drift, 90 for the right.
TEST_F(CrossingShooters, LoopingShooterStandsStillOnceACircle)
{
    const int cases[][2] = {{LoopingShooterLeft, 270}, {LoopingShooterRight, 90}};
    for (const auto& c : cases) {
        Enemy& shooter = Place(3, c[0], 400, 240);
        shooter.work9 = c[1];
        shooter.work10 = 0;
        shooter.work11 = c[0] == LoopingShooterRight;
        Frame();
        EXPECT_EQ(shooter.x, 400) << c[0];
        EXPECT_EQ(shooter.y, 240) << c[0];
        EXPECT_EQ(shooter.work9, c[1] + 5);
    }
}

// A circle of about 34 px radius every 72 frames while drifting 3 px a frame,
// but each truncated step rounds down on screen: over one circle the shooter
// ends about 36 px higher and further left than a true circle would leave it.
// The heading wraps by 359.
TEST_F(CrossingShooters, LoopingShooterOneCircle)
{
    Enemy& right = Place(0, LoopingShooterRight, 100, 240);
    right.work9 = 355;
    right.work10 = 0;
    right.work11 = 1;
    int top = 240, bottom = 240;
    for (int frame = 1; frame <= 72; frame++) {
        Frame();
        if (frame == 1) {
            EXPECT_EQ(right.work9, 1); // 360 wraps to 1
        }
        top = std::min(top, right.y);
        bottom = std::max(bottom, right.y);
    }
    EXPECT_EQ(right.x, 280);
    EXPECT_EQ(right.y, 204);
    EXPECT_EQ(top, 195);
    EXPECT_EQ(bottom, 242);
}

// Every member fires in frame 101 and every 151 frames after, asking for the
// shot sound each time.
TEST_F(CrossingShooters, LoopingShooterFireTimer)
{
    ASSERT_TRUE(SpawnCode(19));
    std::vector<int> soundFrames;
    std::vector<int> shotFrames;
    int shots = 0;
    Frames(420, [&](int frame) {
        if (gameState.soundRequest != 0) {
            EXPECT_EQ(gameState.soundRequest, SoundShot);
            soundFrames.push_back(frame);
        }
        const int live = LiveBullets();
        if (live != shots)
            shotFrames.push_back(frame);
        if (frame == 101) {
            EXPECT_EQ(live, 6);
        }
        shots = live;
    });
    EXPECT_EQ(soundFrames, (std::vector<int>{101, 252, 403}));
    EXPECT_EQ(shotFrames, soundFrames);
}

// The aim is taken after the frame's move: a needle from the new position,
// heading wrapped, the aim word not.
TEST_F(CrossingShooters, LoopingShooterAimsFromItsNewPosition)
{
    struct Case {
        int type, playerX, playerY;
        int x, aim, heading;
    };
    const Case cases[] = {
        {LoopingShooterLeft, 100, 240, 397, 89, 89},   // ship to the left
        {LoopingShooterLeft, 397, 100, 397, 0, 0},     // above
        {LoopingShooterLeft, 397, 400, 397, 179, 179}, // below
        {LoopingShooterLeft, 600, 240, 397, -90, 269}, // to the right
        {LoopingShooterRight, 600, 240, 403, -90, 269},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerX << "," << c.playerY);
        for (EnemyBullet& bullet : enemyBullets)
            bullet.active = 0;
        Enemy& shooter = Place(2, c.type, 400, 243);
        shooter.work9 = 0; // straight up: 3 px up, then the drift
        shooter.work10 = 100;
        shooter.work11 = c.type == LoopingShooterRight;
        player.x = c.playerX;
        player.y = c.playerY;
        Frame();
        EXPECT_EQ(shooter.work14, c.aim);
        EXPECT_EQ(shooter.work10, -50);
        EXPECT_EQ(gameState.soundRequest, SoundShot);
        EXPECT_EQ(BulletsSeen(),
                  (std::vector<BulletSeen>{{BulletNeedle, c.x, 240, 5, 5, 0, c.heading, 0, Old}}));
    }
}

// The sound stands when the needle finds no slot.
TEST_F(CrossingShooters, ShotSoundWithoutABulletSlot)
{
    for (int type : {LoopingShooterLeft, WaveShooterLeft}) {
        FillBullets();
        Enemy& shooter = Place(0, type, 300, 240);
        shooter.work9 = 0;
        shooter.work10 = shooter.work11 = shooter.work12 = 0;
        (type == LoopingShooterLeft ? shooter.work10 : shooter.work11) = 100;
        Frame();
        EXPECT_EQ(gameState.soundRequest, SoundShot) << type;
        EXPECT_EQ(type == LoopingShooterLeft ? shooter.work10 : shooter.work11, -50);
    }
}

// Each drift is removed only at its own bound, and drawn once more in the frame
// it is freed; the shooters are drawn unturned, a new picture every frame.
TEST_F(CrossingShooters, LoopingShooterBounds)
{
    struct Case {
        int type, x;
        bool freed;
    };
    const Case cases[] = {
        {LoopingShooterLeft, 720, false},  {LoopingShooterLeft, -47, false},
        {LoopingShooterLeft, -48, true},   {LoopingShooterRight, -70, false},
        {LoopingShooterRight, 687, false}, {LoopingShooterRight, 688, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.x);
        Enemy& shooter = Place(0, c.type, c.x, 240);
        shooter.work9 = 0;
        shooter.work10 = 0;
        shooter.work11 = c.type == LoopingShooterRight;
        shooter.frame = 7;
        shooter.drawClass = DrawLoopingShooter;
        const std::vector<DrawCall> calls = Frame();
        EXPECT_EQ(shooter.state, c.freed ? EnemyFree : EnemyAlive);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].picture, PictureName(80, 23));
        EXPECT_EQ(calls[0].x, shooter.x);
        EXPECT_DOUBLE_EQ(calls[0].angle, 0.0);
    }
}

// ---- wave shooters ----------------------------------------------------------------

// Code 73's second member, from y 350 at wave angle 10: up to y 170, down to
// 409, up to 0 and down again until it passes x -320 in frame 536; it fires in
// frames 101, 252 and 403.
TEST_F(CrossingShooters, WaveShooterPath)
{
    ASSERT_TRUE(SpawnCode(73));
    Enemy& shooter = enemies[1];
    for (int slot = 0; slot < EnemyCount; slot++) {
        if (slot != 1)
            enemies[slot].state = EnemyFree;
    }
    player.x = 100;
    player.y = 240;
    std::vector<int> turns; // the heights where the wave turns
    std::vector<int> shots;
    int lastY = shooter.y;
    int direction = 0;
    int freedAt = 0;
    Frames(560, [&](int frame) {
        if (freedAt != 0)
            return;
        const int dy = shooter.y - lastY;
        if (dy != 0) {
            const int now = dy < 0 ? -1 : 1;
            if (direction != 0 && now != direction)
                turns.push_back(lastY);
            direction = now;
        }
        lastY = shooter.y;
        if (gameState.soundRequest == SoundShot) {
            shots.push_back(frame);
            const EnemyBullet& bullet = enemyBullets[shots.size() - 1];
            EXPECT_EQ(Seen(bullet), (BulletSeen{BulletNeedleFast, shooter.x, shooter.y, 5, 5, 0,
                                                bullet.heading, 0, Old}));
            EXPECT_EQ(bullet.heading, shooter.work14 < 0 ? shooter.work14 + 359 : shooter.work14);
        }
        if (shooter.state == EnemyFree)
            freedAt = frame;
    });
    EXPECT_EQ(turns, (std::vector<int>{170, 409, 0}));
    EXPECT_EQ(lastY, 133);
    EXPECT_EQ(freedAt, 536);
    EXPECT_EQ(shots, (std::vector<int>{101, 252, 403}));
}

// Each new y is truncated toward zero: above y 0 the steps upwards (toward 0)
// are the long ones, above the top edge the steps downwards.
TEST_F(CrossingShooters, WaveShooterTruncatesTowardZero)
{
    struct Case {
        int type, y, angle;
        int x, nextY;
    };
    const Case cases[] = {
        {WaveShooterLeft, 100, 1, 298, 97},     // 2.9995 up: 3 px
        {WaveShooterLeft, 100, 179, 298, 102},  // 2.9995 down: 2 px
        {WaveShooterRight, -100, 1, 302, -102}, // up, away from 0: 2 px
        {WaveShooterRight, -100, 179, 302, -97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << " at " << c.angle);
        Enemy& shooter = Place(0, c.type, 300, c.y);
        shooter.work10 = shooter.work11 = 0;
        shooter.work12 = c.angle;
        Frame();
        EXPECT_EQ(shooter.x, c.x);
        EXPECT_EQ(shooter.y, c.nextY);
        EXPECT_EQ(shooter.work12, c.angle + 1);
    }
}

// The seven of a group share the wave angle, so they keep their formation while
// all of them stay below the top edge; each is drawn turned by its fixed angle,
// a new picture every second frame, 0..8 from the one the code gave it.
TEST_F(CrossingShooters, WaveShooterGroupKeepsFormation)
{
    for (int code : {73, 74}) {
        SCOPED_TRACE(code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(code));
        const int startY[] = {250, 350, 200, 300, 400, 250, 350};
        for (int frame = 1; frame <= 300; frame++) {
            const std::vector<DrawCall> calls = Frame();
            ASSERT_EQ(calls.size(), 7u);
            for (int j = 0; j < 7; j++) {
                SCOPED_TRACE(testing::Message() << "frame " << frame << " member " << j);
                EXPECT_EQ(enemies[j].y - enemies[0].y, startY[j] - startY[0]);
                EXPECT_EQ(calls[j].picture, PictureName(80, 45 + (j + frame / 2) % 9));
                EXPECT_DOUBLE_EQ(calls[j].angle, Turn(code == 73 ? 0 : 180));
            }
        }
    }
}

} // namespace
