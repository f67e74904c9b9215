#include "common/enemy_motion.h"
#include "common/records.h"
#include "common/trig.h"

#include <gtest/gtest.h>

namespace {

class EnemyMotion : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ZeroAllRecords();
        BuildTrigTables();
    }
    Enemy enemy{};
};

TEST(WrapHeading, EachTestOnceEachWay)
{
    const int cases[][2] = {{-1, 358}, {-90, 269}, {0, 0},    {359, 359},
                            {360, 1},  {400, 41},  {-359, 0}, {718, 359}};
    for (const auto& c : cases)
        EXPECT_EQ(WrapHeading(c[0]), c[1]) << c[0];
}

// The angle's own pi is a little small, so exact directions below the
// horizontal lose a degree; a level point to the left is -pi, not +pi.
TEST(AngleDeg, Directions)
{
    struct Case {
        int dx, dy, angle;
    };
    const Case cases[] = {
        {10, 0, 0},      {0, -10, 90},   {-10, 0, 179}, {0, 10, 269}, {10, -10, 45},
        {-10, -10, 135}, {-10, 10, 224}, {10, 10, 314}, {0, 0, 0},    {-1, 0, 179},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(AngleDeg(100, 200, 100 + c.dx, 200 + c.dy), c.angle);
    }
}

// Heading 1 at speed 3 steps x by -0.052: a positive x loses a pixel every
// frame. Heading 359 steps it by +0.052, which never adds up to a pixel.
TEST_F(EnemyMotion, SmallStepsTruncateTowardZero)
{
    enemy.x = 300;
    enemy.y = 200;
    for (int frame = 1; frame <= 5; frame++) {
        MoveOnHeading(enemy, 1, 3);
        EXPECT_EQ(enemy.x, 300 - frame);
        EXPECT_EQ(enemy.y, 200 - 3 * frame); // 2.9995 up leaves 0.0005 over a pixel
    }
    enemy.x = 300;
    for (int frame = 1; frame <= 5; frame++)
        MoveOnHeading(enemy, 359, 3);
    EXPECT_EQ(enemy.x, 300);
    // Off the left edge the rounding goes the other way.
    enemy.x = -300;
    MoveOnHeading(enemy, 359, 3);
    EXPECT_EQ(enemy.x, -299);
}

// In single precision the residues of the zero table entries vanish, so the
// straight headings do not drift on the other axis.
TEST_F(EnemyMotion, StraightHeadingsStayStraight)
{
    struct Case {
        int heading, dx, dy;
    };
    const Case cases[] = {{0, 0, -4}, {90, -4, 0}, {180, 0, 4}, {270, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        enemy.x = 320;
        enemy.y = 240;
        for (int i = 0; i < 10; i++)
            MoveOnHeading(enemy, c.heading, 4);
        EXPECT_EQ(enemy.x, 320 + 10 * c.dx);
        EXPECT_EQ(enemy.y, 240 + 10 * c.dy);
    }
}

// A heading that has run one past the turn reads as its degree, 360 as 0.
TEST_F(EnemyMotion, HeadingsReadModulo360)
{
    EXPECT_EQ(AlongHeadingX(100, 360, 10), 100);
    EXPECT_EQ(AlongHeadingY(100, 360, 10), 90);
    EXPECT_EQ(AlongHeadingX(100, -90, 10), AlongHeadingX(100, 270, 10));
}

TEST(BoxesOverlap, StrictOnEveryEdge)
{
    struct Case {
        int x2, y2;
        bool touch;
    };
    // Box 1 at (100, 100) half 10 x 5; box 2 half 4 x 3: reach 14 x 8.
    const Case cases[] = {{100, 100, true}, {113, 107, true},  {114, 100, false},
                          {86, 100, false}, {87, 93, true},    {100, 108, false},
                          {100, 92, false}, {113, 108, false}, {120, 120, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x2 << "," << c.y2);
        EXPECT_EQ(BoxesOverlap(100, 100, 10, 5, c.x2, c.y2, 4, 3), c.touch);
        EXPECT_EQ(BoxesOverlap(c.x2, c.y2, 4, 3, 100, 100, 10, 5), c.touch);
    }
}

} // namespace
