/*
 * Checks which picture, position, turn, scale and drawing state `DrawEnemy` uses for each draw
 * class by drawing onto a headless screen and reading pixels back. Each test refills the nine
 * enemy picture sets with a solid-colour picture, draws one or more enemies built by `At`, then
 * tests chosen pixels. The fixture's red and green handles exist only after `SetUp`, so tests read
 * them, never the initial -1.
 */
#include "common/asset_handles.h"
#include "common/enemy_sets.h"
#include "common/records.h"
#include "play/enemies/enemies.h"
#include "shell/headless_fixture.h"

#include <gtest/gtest.h>

#include <span>

namespace {

// Every picture of the enemy sets is a red square but the one a case expects,
// which is green: the centre's colour tells which picture was drawn.
class DrawClasses : public HeadlessTest {
  protected:
    // The base `SetUp` must run first, as the pictures are made on the screen it prepares; filling
    // every set with red makes a green centre prove which single entry was drawn.
    void SetUp() override
    {
        HeadlessTest::SetUp();
        red = Picture("red.bmp", 16, 16, 255, 0, 0);
        green = Picture("green.bmp", 16, 16, 0, 255, 0);
        for (std::span<int> set : sets)
            std::fill(set.begin(), set.end(), red);
    }

    // Builds a live enemy with zeroed work words, so a class that turns by `work9` or `work14` is
    // drawn unturned unless a test sets them.
    static Enemy At(int drawClass, int frame, int x = 320, int y = 240)
    {
        Enemy enemy{};
        enemy.state = EnemyAlive;
        enemy.drawClass = drawClass;
        enemy.frame = frame;
        enemy.x = x;
        enemy.y = y;
        return enemy;
    }

    // Reads the 16-bit pixel as red in the top five bits and green in the next six: green means no
    // red and some green, whatever the blue bits hold.
    bool Green(int x, int y) const
    {
        const uint16_t p = Pixel(x, y);
        return (p >> 11) == 0 && ((p >> 5) & 63) != 0;
    }

    // Spans over the global sprite tables, so filling through them changes the pictures
    // `DrawEnemy` reads.
    const std::span<int> sets[9] = {sprites55,  sprites60,  sprites65,  sprites70, sprites80,
                                    sprites100, sprites130, sprites150, sprites180};
    int red = -1;
    int green = -1;
};

TEST_F(DrawClasses, PictureOfEachClass)
{
    struct Case {
        int drawClass, frame;
        int* set;
        int entry; // picture number - 1
    };
    const Case cases[] = {
        {DrawFlyer, 2, sprites70.data(), 2},
        {DrawItemCarrier, 1, sprites70.data(), 7},
        {DrawPassShooter, 3, sprites80.data(), 3},
        {DrawGunship, 0, sprites80.data(), 7},
        {DrawLoopingShooter, 1, sprites80.data(), 23},
        {DrawCarrier, 2, sprites180.data(), 2},
        {DrawArcFlyer, 0, sprites80.data(), 30},
        {DrawCurveFlyer, 4, sprites70.data(), 4},
        {DrawDart, 1, sprites60.data(), 1},
        {DrawSpinTurret, 0, sprites150.data(), 19},
        {DrawSpiralShooter, 1, sprites80.data(), 38},
        {DrawRingGunner, 0, sprites130.data(), 20},
        {DrawStage2Boss, 2, sprites150.data(), 45},
        {DrawSwooper, 0, sprites60.data(), 9},
        {DrawBigShip, 1, sprites180.data(), 11},
        {DrawWaveShooter, 0, sprites80.data(), 44},
        {DrawSideGunship, 0, sprites100.data(), 98},
        {DrawCentreDiver, 0, sprites100.data(), 113},
        {DrawHeavyGunship, 0, sprites130.data(), 0},
        {DrawDroneLauncher, 0, sprites100.data(), 88},
        {DrawObstacle, 3, sprites150.data(), 3},
        {DrawStage1Pod, 12, sprites55.data(), 4},
        {DrawObstacleHalf, 0, sprites150.data(), 0},
        {DrawObstacleSmall, 0, sprites150.data(), 0},
        {DrawObstacleGiant, 1, sprites150.data(), 1},
        {DrawStage2Pod, 0, sprites60.data(), 29},
        {DrawItemOption, 0, sprites65.data(), 7},
        {DrawItemExtraLife, 0, sprites65.data(), 0},
        {DrawItemBonus, 0, sprites65.data(), 14},
    };
    // Cases share the tables, so each must leave every entry red for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawClass);
        ClearScreen();
        c.set[c.entry] = green;
        DrawEnemy(At(c.drawClass, c.frame));
        // Restored before the check, so a failed expectation cannot leave a green entry behind for
        // later cases.
        c.set[c.entry] = red;
        EXPECT_TRUE(Green(320, 240));
    }
}

// The stage-1 boss is placed by its corner, steps its pictures every second
// frame and is mirrored while work13 is set.
TEST_F(DrawClasses, Stage1BossByItsCornerAndMirrored)
{
    // Left eight columns green, right eight blue, so a mirrored drawing shows as swapped halves.
    testfiles::WriteBmpPixels(folder.path / "bmp" / "halves.bmp", 16, 16,
                              [](int x, int) { return x < 8 ? 0x00ff00u : 0x0000ffu; });
    sprites130[2] = LoadGraphFile("bmp\\halves.bmp");
    // Frame 5 at a step every second frame gives entry 2 (5 / 2), the entry loaded above.
    Enemy boss = At(DrawStage1Boss, 5, 300, 200);
    DrawEnemy(boss);
    // The picture's top-left lands at about (250, 150), 50 px up and left of the enemy's position;
    // (249, 149) lies just outside it and must stay black.
    EXPECT_TRUE(Green(251, 151));
    EXPECT_EQ(Pixel(263, 151), MakeColor(0, 0, 255));
    EXPECT_EQ(Pixel(249, 149), 0);
    ClearScreen();
    boss.work13 = 1;
    DrawEnemy(boss);
    EXPECT_EQ(Pixel(251, 151), MakeColor(0, 0, 255));
    EXPECT_TRUE(Green(263, 151));
}

// The turn of each kind of class, seen on a bar that lies flat unturned.
TEST_F(DrawClasses, TurnSources)
{
    // A 20 by 2 bar is flat when unturned; turned near 90 degrees it crosses (320, 232), 8 px
    // above the centre, and leaves (328, 240) dark.
    const int bar = Picture("bar.bmp", 20, 2, 0, 255, 0);
    for (std::span<int> set : sets)
        std::fill(set.begin(), set.end(), bar);
    struct Case {
        int drawClass, work9, work14;
        bool upright;
    };
    const Case cases[] = {
        {DrawFlyer, 13, 0, true},   // 13 * 7 = 91 degrees
        {DrawFlyer, 180, 0, false}, // 1260: three and a half turns
        {DrawCurveFlyer, 90, 0, true},  {DrawCurveFlyer, 13, 0, false},
        {DrawGunship, 90, 90, false},   {DrawCarrier, 0, 270, true},
        {DrawCarrier, 270, 0, false},   {DrawDart, 270, 0, true},
        {DrawCentreDiver, 0, 90, true}, {DrawCentreDiver, 90, 0, false},
        {DrawItemBonus, 90, 90, false}, {DrawStage1Pod, 90, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.drawClass << " " << c.work9 << " " << c.work14);
        ClearScreen();
        Enemy enemy = At(c.drawClass, 0);
        enemy.work9 = c.work9;
        enemy.work14 = c.work14;
        DrawEnemy(enemy);
        // An upright bar lights the point above the centre and not the one to its right; a flat or
        // half-turned bar lights the centre row instead.
        EXPECT_EQ(Pixel(320, 232) != 0, c.upright);
        if (c.upright)
            EXPECT_EQ(Pixel(328, 240), 0);
        else
            EXPECT_NE(Pixel(320, 240), 0);
    }
}

// The width drawn across the centre follows each class's scale.
TEST_F(DrawClasses, Scales)
{
    for (std::span<int> set : sets)
        std::fill(set.begin(), set.end(), green);
    struct Case {
        int drawClass;
        double scale;
    };
    const Case cases[] = {{DrawGunship, 1.0},      {DrawStage2Boss, 1.18},
                          {DrawSideGunship, 1.3},  {DrawObstacle, 1.0},
                          {DrawObstacleHalf, 0.5}, {DrawObstacleSmall, 0.32},
                          {DrawObstacleGiant, 2.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawClass);
        ClearScreen();
        DrawEnemy(At(c.drawClass, 0));
        int width = 0;
        // Counts lit pixels along the centre row; for a 16 px picture at scale 0.5 that is about
        // 8.
        for (int x = 0; x < ScreenWidth; x++)
            width += Pixel(x, 240) != 0;
        // A tolerance of 1.5 px allows for rounding at the picture's scaled edges.
        EXPECT_NEAR(width, 16 * c.scale, 1.5);
    }
}

// The tinted gunship and the translucent items set the drawing state back, so
// what comes after them is drawn plain.
TEST_F(DrawClasses, DrawingStateRestoredAfterTintAndItems)
{
    const int white = Picture("white.bmp", 16, 16, 255, 255, 255);
    for (std::span<int> set : sets)
        std::fill(set.begin(), set.end(), white);
    DrawEnemy(At(DrawHeavyGunship, 0, 100, 100));
    // A white picture drawn with the tint shows the tint colour itself.
    EXPECT_EQ(Pixel(100, 100), MakeColor(20, 255, 215));
    DrawEnemy(At(DrawItemOption, 0, 200, 100));
    const uint16_t item = Pixel(200, 100);
    EXPECT_NE(item, MakeColor(255, 255, 255));
    EXPECT_NE(item, 0);
    // Drawn plain after the tinted gunship and the translucent item, the white picture stays pure
    // white only if both set the state back.
    DrawEnemy(At(DrawGunship, 0, 300, 100));
    EXPECT_EQ(Pixel(300, 100), MakeColor(255, 255, 255));
}

// A class without pictures, or a picture step outside the class's run, draws nothing.
TEST_F(DrawClasses, NothingOutsideTheTable)
{
    for (std::span<int> set : sets)
        std::fill(set.begin(), set.end(), green);
    // Draw classes with no picture table, including a negative one.
    const int classes[] = {14, 17, 23, 99, 106, 199, 203, -1};
    for (int drawClass : classes)
        DrawEnemy(At(drawClass, 0));
    // Picture steps past each class's run and below zero.
    const int steps[][2] = {{DrawFlyer, 13},
                            {DrawFlyer, -1},
                            {DrawStage1Pod, 15},
                            {DrawItemBonus, 7},
                            {DrawStage2Pod, 7}};
    for (const auto& step : steps)
        DrawEnemy(At(step[0], step[1]));
    // Any lit pixel anywhere fails; `ASSERT_EQ` stops at the first so one stray drawing reports
    // once.
    for (int y = 0; y < ScreenHeight; y++) {
        for (int x = 0; x < ScreenWidth; x++)
            ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
    }
}

} // namespace
