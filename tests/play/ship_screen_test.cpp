// What the player sees of the ship after a hit: the white frames that hide
// what was painted before them, and the barrier on every odd frame.
#include "common/asset_handles.h"
#include "common/trig.h"
#include "play/play.h"
#include "play/player/player.h"
#include "shell/headless_fixture.h"

#include <set>

namespace {

class ShipScreenTest : public HeadlessTest {
  protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        BuildTrigTables();
        // No picture but the ones loaded here.
        sprites100.fill(-1);
        sprites32.fill(-1);
        sprites100[12 + 6] = Picture("ship.bmp", 20, 20, 0, 0, 255);
        sprites32[0] = Picture("shot.bmp", 8, 8, 255, 0, 0);
        sprites45.fill(Picture("option.bmp", 8, 8, 0, 255, 0));
        shi001 = Picture("barrier.bmp", 30, 30, 255, 255, 0);

        gameState.lives = 2;
        gameState.moveSpeed = 4;
        player.flight = FlightControlled;
        player.form = FormB;
        player.frame = 6;
        player.x = 300;
        player.y = 240;
        for (PointXY& point : playerPast)
            point = {300, 240};
        player.optionCount = 1;
    }
    void TearDown() override
    {
        // As start-up leaves the handles before loading.
        sprites100.fill(-1);
        sprites32.fill(-1);
        sprites45.fill(-1);
        shi001 = -1;
        HeadlessTest::TearDown();
    }

    // A frame as the loop paints it: a background first, then the play frame,
    // with a shot arriving at (100, 100).
    void Frame()
    {
        ClearScreen();
        DrawBox(0, 0, 640, 480, MakeColor(128, 128, 128), 1);
        playerShots[0] = {1, 70, 100, ShotMain, 8, 8, 2, 0, 0, 0.0f};
        gameState.scriptDivider = 0; // no enemies: only the ship's part of the frame
        padBits = 0;
        RunPlayFrame();
    }
};

TEST_F(ShipScreenTest, WhiteFramesAfterAHitHideAllButTheShipAndWhatFollows)
{
    const uint16_t white = MakeColor(255, 255, 255), grey = MakeColor(128, 128, 128);
    const uint16_t ship = MakeColor(0, 0, 255), shot = MakeColor(255, 0, 0);
    const uint16_t option = MakeColor(0, 255, 0);
    Frame();
    ASSERT_EQ(Pixel(300, 240), ship);
    player.invincibleTime = 110; // a hit in this frame's enemy step

    const std::set<int> whiteTimes = {109, 108, 107, 106, 105, 104, 103, 102, 101, 95, 90};
    int whiteFrames = 0;
    for (int f = 1; f <= 112; f++) {
        Frame();
        const int t = player.invincibleTime;
        ASSERT_EQ(t, f <= 110 ? 110 - f : 0);
        const bool whiteFrame = whiteTimes.count(t) != 0;
        whiteFrames += whiteFrame;
        SCOPED_TRACE(testing::Message() << "invincibleTime " << t);
        EXPECT_EQ(Pixel(600, 450), whiteFrame ? white : grey);
        EXPECT_EQ(Pixel(100, 100), whiteFrame ? white : shot);
        EXPECT_EQ(Pixel(250, 182), whiteFrame ? white : option);
        // The barrier, at 254 of 255, over the ship on every odd time; its
        // scaled edge stands beyond the ship's.
        const bool barrier = t % 2 == 1;
        EXPECT_EQ(Pixel(300, 240) == ship, !barrier);
        EXPECT_EQ(Pixel(300 - 15, 240) != (whiteFrame ? white : grey), barrier);
    }
    EXPECT_EQ(whiteFrames, 11);
}

} // namespace
