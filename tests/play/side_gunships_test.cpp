#include "common/enemy_sets.h"
#include "play/enemy_family_fixture.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using SideGunships = EnemyFamilyTest;

// Fresh tables with one member of a pair from its code; the other's slot is
// freed again, so only this one flies.
const Enemy& OnlyMember(int code, int member)
{
    EnemyFamilyTest::ResetTables();
    EXPECT_TRUE(SpawnCode(code));
    enemies[1 - member].state = EnemyFree;
    return enemies[member];
}

// One gunship's flight from its code: where its entry stops (the frame its
// speed is used up), the frame of its volley, the frame it starts to leave
// at full speed and where it stands then, and the frame its slot is freed.
struct Flight {
    int code, member;
    int stopFrame, stopX, stopY;
    int volleyFrame, volleyBase;
    int leaveFrame, leaveX; // the last frame of closing (vertical: of the wait)
    int freedFrame, freedX;
};

// Side gunships brake by 1 every second frame, so an entry speed s carries
// them s * s px (the tick at 2 or 1: the first brake comes at once) or
// s * (s + 2) px (the tick at -1); they rise 1 px in each frame their tick
// stands at 1, which the two members of a code meet on different frames.
// Vertical gunships drift 2 px left a frame while they come in. Each stands
// through opening and firing, fires in the 52nd frame after its stop and
// leaves; a side gunship closes in 30 frames and flies off at 15 px a frame to
// x -800 or 1500, a vertical one gains 1 px a frame every second frame until
// it passes x -150.
const Flight flights[] = {
    {77, 0, 33, 444, 384, 85, 0, 126, 234, 195, -801},
    {77, 1, 53, 455, 74, 105, 0, 146, 245, 216, -805},
    {78, 0, 29, 554, 416, 81, 0, 122, 344, 199, -811},
    {78, 1, 59, 440, 271, 111, 0, 152, 230, 221, -805},
    {79, 0, 31, 75, 385, 83, 170, 124, 285, 206, 1515},
    {79, 1, 53, 95, 154, 105, 170, 146, 305, 226, 1505},
    {80, 0, 56, 588, 179, 108, 0, 119, 588, 174, -168},
    {80, 1, 38, 474, 356, 90, 0, 101, 474, 151, -151},
};

TEST_F(SideGunships, FlightsFromTheirCodes)
{
    for (const Flight& f : flights) {
        SCOPED_TRACE(testing::Message() << "code " << f.code << " member " << f.member);
        const Enemy& gunship = OnlyMember(f.code, f.member);
        const bool vertical = gunship.type == VerticalGunship;
        const int leavingPhase = vertical ? 5 : 6;
        int stopFrame = 0, volleyFrame = 0, leaveFrame = 0, freedFrame = 0;
        for (int frame = 1; frame <= 400 && freedFrame == 0; frame++) {
            const int phaseBefore = gunship.phase;
            const int xBefore = gunship.x;
            const int yBefore = gunship.y;
            Frame();
            if (phaseBefore == 0 && gunship.phase == 1) {
                stopFrame = frame;
                EXPECT_EQ(gunship.x, f.stopX);
                EXPECT_EQ(gunship.y, f.stopY);
            }
            // Standing from its stop until it leaves.
            if (stopFrame != 0 && stopFrame != frame && phaseBefore < 5) {
                EXPECT_EQ(gunship.x, xBefore) << frame;
                EXPECT_EQ(gunship.y, yBefore) << frame;
            }
            if (gameState.soundRequest != 0) {
                EXPECT_EQ(gameState.soundRequest, SoundFan);
                volleyFrame = frame;
                const int originY = f.stopY - 25; // 25 px along heading 0
                std::vector<BulletSeen> expected;
                for (int k = 0; k < 10; k++) {
                    expected.push_back(
                        {BulletVolley, f.stopX, originY, 3, 3, 0, f.volleyBase + 21 * k, Old, Old});
                }
                EXPECT_EQ(BulletsSeen(), expected);
                for (EnemyBullet& bullet : enemyBullets)
                    bullet.active = 0;
            }
            EXPECT_EQ(LiveBullets(), 0) << frame;
            if (phaseBefore == leavingPhase - 1 && gunship.phase == leavingPhase) {
                leaveFrame = frame;
                EXPECT_EQ(gunship.x, f.leaveX);
            }
            if (gunship.state == EnemyFree) {
                freedFrame = frame;
                EXPECT_EQ(gunship.x, f.freedX);
            }
        }
        EXPECT_EQ(stopFrame, f.stopFrame);
        EXPECT_EQ(volleyFrame, f.volleyFrame);
        EXPECT_EQ(leaveFrame, f.leaveFrame);
        EXPECT_EQ(freedFrame, f.freedFrame);
        EXPECT_EQ(gunship.frame, 0);
        if (!vertical) {
            EXPECT_EQ(gunship.work11, 15);
        }
    }
}

// The picture steps: the closed picture 100_099 while it comes in, opened one
// step every second frame to 100_113, then closed again the same way. The
// side gunships keep their angle (0 from the right, 180 from the left); the
// vertical gunships turn 3 degrees a frame while they open, a quarter turn
// ending at 360 or 0, facing left either way.
TEST_F(SideGunships, PicturesAndAngles)
{
    struct Case {
        int code, member;
        int openFrom, openAngle;   // the first frame of opening, the angle then
        int closeFrom, finalAngle; // the first frame of closing, the angle then
        int turn;                  // degrees a frame while opening
    };
    const Case cases[] = {
        {77, 0, 34, 0, 97, 0, 0},
        {79, 1, 54, 180, 117, 180, 0},
        {80, 0, 57, 270, 120, 360, 3},
        {80, 1, 39, 90, 102, 0, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " member " << c.member);
        const Enemy& gunship = OnlyMember(c.code, c.member);
        for (int frame = 1; frame < c.closeFrom + 40; frame++) {
            const std::vector<DrawCall> calls = Frame();
            for (EnemyBullet& bullet : enemyBullets)
                bullet.active = 0;
            SCOPED_TRACE(frame);
            // Open: one step on the opening's 2nd, 4th, ... frame, 14 at most.
            int step = 0;
            if (frame >= c.openFrom)
                step = std::min((frame - c.openFrom + 1) / 2, 14);
            if (frame >= c.closeFrom)
                step = std::max(14 - (frame - c.closeFrom + 1) / 2, 0);
            int angle = c.openAngle;
            if (frame >= c.openFrom)
                angle += c.turn * std::min(frame - c.openFrom + 1, 30);
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].op, DrawOp::DrawRotaGraph);
            EXPECT_EQ(calls[0].picture, PictureName(100, 99 + step));
            EXPECT_EQ(calls[0].x, gunship.x);
            EXPECT_EQ(calls[0].y, gunship.y);
            EXPECT_DOUBLE_EQ(calls[0].scale, 1.3);
            EXPECT_DOUBLE_EQ(calls[0].angle, Turn(angle));
        }
        EXPECT_EQ(gunship.work9, c.finalAngle);
    }
}

// A volley from the point 25 px along work13, taken as a heading: each bullet
// is one scan from slot 0, so a table with three free slots takes the first
// three headings; the sound is asked for even when no slot is free.
TEST_F(SideGunships, VolleyIntoAFillingTable)
{
    struct Case {
        int type, freeSlots, originHeading;
        int originX, originY;
        int base;
    };
    const Case cases[] = {
        {SideGunshipLeft, 101, 0, 400, 175, 0},   {SideGunshipRight, 101, 90, 375, 200, 170},
        {VerticalGunship, 101, 270, 425, 200, 0}, {SideGunshipLeft, 3, 0, 400, 175, 0},
        {SideGunshipRight, 0, 0, 400, 175, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " free " << c.freeSlots);
        ResetTables();
        FillBullets();
        const int freeSlots[] = {4, 50, 99};
        if (c.freeSlots == 3) {
            for (int slot : freeSlots)
                enemyBullets[slot].active = 0;
        } else if (c.freeSlots == EnemyBulletCount) {
            for (EnemyBullet& bullet : enemyBullets)
                bullet.active = 0;
        }
        Enemy& gunship = PlaceAlive(7, c.type, DrawSideGunship, 400, 200, 14, 3);
        gunship.work10 = 0;
        gunship.work11 = 0;
        gunship.work12 = 0;
        gunship.work13 = c.originHeading;
        Frame();
        EXPECT_EQ(gameState.soundRequest, SoundFan);
        EXPECT_EQ(gunship.phase, 4);
        EXPECT_EQ(gunship.work10, 0);
        if (c.freeSlots == 0) {
            EXPECT_EQ(LiveBullets(), EnemyBulletCount);
            continue;
        }
        const int fired = std::min(c.freeSlots, 10);
        for (int k = 0; k < fired; k++) {
            const EnemyBullet& bullet = enemyBullets[c.freeSlots == 3 ? freeSlots[k] : k];
            EXPECT_EQ(Seen(bullet), (BulletSeen{BulletVolley, c.originX, c.originY, 3, 3, 0,
                                                c.base + 21 * k, Old, Old}))
                << k;
        }
        EXPECT_EQ(LiveBullets(), c.freeSlots == 3 ? EnemyBulletCount : 10);
    }
}

// Leaving never ends on its own: a side gunship keeps its 15 px a frame and is
// kept until it is past its far line (x -800 or 1500, equality stays); a
// vertical gunship's leave speed grows without bound and its picture stays
// closed.
TEST_F(SideGunships, LeavingUntilTheBound)
{
    struct Case {
        int type, phase, x, speed;
        int x1, x2; // after one and two frames
        EnemyState state1, state2;
    };
    const Case cases[] = {
        {SideGunshipLeft, 6, -770, 15, -785, -800, EnemyAlive, EnemyAlive},
        {SideGunshipLeft, 6, -785, 15, -800, -815, EnemyAlive, EnemyFree},
        {SideGunshipRight, 6, 1470, 15, 1485, 1500, EnemyAlive, EnemyAlive},
        {SideGunshipRight, 6, 1486, 15, 1501, 1516, EnemyFree, EnemyFree},
        // work13 the leave speed: 1000 then 1001 after the second frame's tick.
        {VerticalGunship, 5, 1850, 1000, 850, -151, EnemyAlive, EnemyFree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " from " << c.x);
        ResetTables();
        Enemy& gunship = PlaceAlive(0, c.type, DrawSideGunship, c.x, 300, 0, c.phase);
        gunship.work10 = 0;
        gunship.work11 = c.type == VerticalGunship ? 0 : c.speed;
        gunship.work12 = 0;
        gunship.work13 = c.type == VerticalGunship ? c.speed : 0;
        Frame();
        EXPECT_EQ(gunship.x, c.x1);
        EXPECT_EQ(gunship.state, c.state1);
        gunship.state = EnemyAlive;
        Frame();
        EXPECT_EQ(gunship.x, c.x2);
        EXPECT_EQ(gunship.state, c.state2);
        EXPECT_EQ(gunship.y, 300);
        EXPECT_EQ(gunship.frame, 0);
        EXPECT_EQ(gunship.phase, c.phase);
    }
}

} // namespace
