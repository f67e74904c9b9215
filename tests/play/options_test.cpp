// Where the options stand: on the trail, on the orbit, in formation, on
// their way while the form changes, and in the first frames after a reset.
#include "play_fixture.h"

#include "play/player/player.h"

#include <vector>

namespace {

using OptionsTest = PlayTest;

PointXY Option(int i)
{
    return {player.optionX[i], player.optionY[i]};
}

TEST_F(OptionsTest, FirstShipFormATrailsFifteenAndTwentyNinePushesBack)
{
    Controlled(FormA, 100, 240);
    for (int n = 1; n <= 40; n++)
        Frame(PadRight | PadDown);
    // After n frames the ship is at 100 + 4n; the trail's entry 16 holds the
    // point of frame n - 15, entry 30 that of frame n - 29.
    EXPECT_EQ(player.x, 260);
    EXPECT_EQ(Option(0), (PointXY{100 + 4 * 25, 240 + 4 * 25 - 10}));
    EXPECT_EQ(Option(1), (PointXY{100 + 4 * 11, 240 + 4 * 11 - 10}));
    // They stand still while the ship does, and then close up as it moves.
    Frames(20, PadButton2);
    EXPECT_EQ(Option(0), (PointXY{200, 330}));
    Frame(PadUp);
    EXPECT_EQ(Option(0), (PointXY{204, 334}));
    EXPECT_EQ(player.y, 396);
}

TEST_F(OptionsTest, AfterAResetTheTrailOptionsWaitOffScreen)
{
    ResetNewGame();
    Controlled(FormA, 300, 240);
    // The reset's trail, not the fixture's.
    for (int i = 0; i <= 30; i++)
        playerTrail[i] = {-100, 240};
    for (int n = 1; n <= 30; n++) {
        Frame(PadRight);
        // Entry k holds the point of push n - k + 1 once there has been one.
        const int first = n >= 16 ? 300 + 4 * (n - 15) : -100;
        const int second = n >= 30 ? 300 + 4 * (n - 29) : -100;
        ASSERT_EQ(Option(0), (PointXY{first, 230})) << "frame " << n;
        ASSERT_EQ(Option(1), (PointXY{second, 230})) << "frame " << n;
    }
}

TEST_F(OptionsTest, SecondShipFormAOrbitsEvery90FramesWithTheWholeSumTruncated)
{
    gameState.shipType = 1;
    Controlled(FormA, 300, 240);
    player.orbitAngle = 0;
    Frame();
    EXPECT_EQ(player.orbitAngle, 4);
    // 300 + 4.88 and 240 + 69.83; the second at 184: 300 - 4.88 and 240 - 69.83,
    // which truncated products would put at 296 and 171.
    EXPECT_EQ(Option(0), (PointXY{304, 309}));
    EXPECT_EQ(Option(1), (PointXY{295, 170}));

    player.orbitAngle = 86;
    Frame();
    EXPECT_EQ(Option(0), (PointXY{370, 240})); // angle 90: to the right
    EXPECT_EQ(Option(1), (PointXY{230, 240})); // 270: to the left

    // From 180 on the second stands at +180 - 359: 181 degrees on.
    player.orbitAngle = 176;
    Frame();
    EXPECT_EQ(player.orbitAngle, 180);
    EXPECT_EQ(Option(0), (PointXY{300, 170}));
    EXPECT_EQ(Option(1), (PointXY{301, 309})); // angle 1

    // 356 + 4 wraps to 0: a turn is 90 frames, always moving with the ship.
    player.orbitAngle = 352;
    Frame(PadLeft);
    EXPECT_EQ(player.orbitAngle, 356);
    Frame(PadLeft);
    EXPECT_EQ(player.orbitAngle, 0);
    EXPECT_EQ(Option(0), (PointXY{292, 310}));
    Frames(90);
    EXPECT_EQ(player.orbitAngle, 0);
}

TEST_F(OptionsTest, FormBFormationBehindWhereTheShipWasFourFramesAgo)
{
    for (int ship : {0, 1}) {
        SCOPED_TRACE(ship);
        gameState.shipType = ship;
        Controlled(FormB, 300, 240);
        Frames(10, PadUp);
        ASSERT_EQ(player.y, 200);
        // The position pushed 4 frames before this one: y 216.
        EXPECT_EQ(Option(0), (PointXY{250, 216 + (ship == 0 ? -58 : -45)}));
        EXPECT_EQ(Option(1), (PointXY{250, 216 + 43}));
    }
}

TEST_F(OptionsTest, FirstPlayFramesUseThePastTheResetKept)
{
    for (int i = 0; i < PlayerPastLength; i++)
        playerPast[i] = {1000 + 10 * i, 500 + 10 * i};
    ResetNewGame();
    player.x = -500; // the stage start
    std::vector<PointXY> upper;
    for (int n = 1; n <= 6; n++) {
        Frame();
        upper.push_back(Option(0));
    }
    // The reset leaves (-1500, 240) in entries 0 and 1 and the old entries 1
    // to 5 in 2 to 6; each frame pushes the ship's entry position.
    const std::vector<PointXY> expected = {
        {1030 - 50, 530 - 58}, {1020 - 50, 520 - 58}, {1010 - 50, 510 - 58},
        {-1550, 182},          {-462 - 50, 182},      {-425 - 50, 182},
    };
    EXPECT_EQ(upper, expected);
}

TEST_F(OptionsTest, ChangingFormsMoveTheOptionsSixAtATimeWithoutSnapping)
{
    struct Case {
        const char* name;
        int ship;
        int32_t form;
        PointXY start[2];
        PointXY after[2]; // after one frame
    };
    // Ship at (300, 240), still; form B's targets (250, 182) and (250, 283).
    const Case cases[] = {
        {"to B, far", 0, FormChangingToB, {{0, 0}, {500, 500}}, {{6, 6}, {494, 494}}},
        {"to B, seven away",
         0,
         FormChangingToB,
         {{243, 189}, {257, 276}},
         {{249, 183}, {251, 282}}},
        {"to B, within a step",
         0,
         FormChangingToB,
         {{245, 176}, {256, 289}},
         {{245, 176}, {256, 289}}},
        // The second ship's upper option aims at -58 too while changing.
        {"to B, second ship",
         1,
         FormChangingToB,
         {{250, 190}, {250, 283}},
         {{250, 184}, {250, 283}}},
        // To A, the first ship's head for the trail, the second's for the orbit start.
        {"to A", 0, FormChangingToA, {{290, 200}, {310, 250}}, {{296, 206}, {304, 244}}},
        {"to A, second ship",
         1,
         FormChangingToA,
         {{290, 300}, {310, 180}},
         {{296, 306}, {304, 174}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameState.shipType = c.ship;
        Controlled(c.form, 300, 240);
        player.frame = c.form == FormChangingToB ? 5 : 15;
        for (int i = 0; i < 2; i++) {
            player.optionX[i] = c.start[i].x;
            player.optionY[i] = c.start[i].y;
        }
        Frame();
        EXPECT_EQ(Option(0), c.after[0]);
        EXPECT_EQ(Option(1), c.after[1]);
    }
}

TEST_F(OptionsTest, AnimationCountsTo36AndWraps)
{
    player.optionAnim = 35;
    Frame();
    EXPECT_EQ(player.optionAnim, 36);
    Frame();
    EXPECT_EQ(player.optionAnim, 0);
}

TEST_F(OptionsTest, DyingShipsOptionsAreStillPlacedAndItsShotsFly)
{
    Controlled(FormB, 300, 240);
    gameState.lives = -1;
    player.invincibleTime = 60;
    player.optionX[0] = 0;
    playerShots[0] = {1, 100, 100, ShotMain, 8, 8, 2, 0, 0, 0.0f};
    Frame(PadUp | PadButton2);
    EXPECT_EQ(player.y, 240);
    EXPECT_EQ(Option(0), (PointXY{250, 182}));
    EXPECT_EQ(playerShots[0].x, 130);
    EXPECT_EQ(player.invincibleTime, 59);
}

} // namespace
