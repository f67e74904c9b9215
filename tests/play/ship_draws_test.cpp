// What the ship's part of the play frame draws, read from the draw log with
// the stand-in pictures loaded as the game loads them: which picture, where,
// turned how far, and in which order.
#include "common/trig.h"
#include "draws_fixture.h"
#include "play/player/player.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using ShipDraws = PlayDraws;

// Each case puts the ship at (300, 240) and expects exactly one centred draw. Every turned case
// shows spinAngle times 6 (20 gives 120, 45 gives 270, 59 gives 354). Ship 1's pictures sit 44
// numbers above ship 0's: form A frame 11 is 100_056 against 12, and changing frame 0 is 100_069
// against 25.
TEST_F(ShipDraws, PictureAndTurnByFormShipFrameAndRoll)
{
    struct Case {
        int32_t form;
        int ship, frame;
        int32_t spinMode;
        float spinAngle;
        std::string picture;
        double degrees;
    };
    const Case cases[] = {
        {FormA, 0, 3, SpinNone, 20, "100_004", 0}, // level: an old angle is not shown
        {FormA, 1, 11, SpinDown, 20, "100_056", 120},
        {FormA, 0, 0, SpinHeld, 45, "100_001", 270},
        {FormB, 0, 0, SpinUp, 20, "100_013", 0}, // form B never turns
        {FormB, 1, 6, SpinNone, 0, "100_063", 0},
        {FormB, 1, 11, SpinNone, 0, "100_068", 0},
        {FormChangingToB, 0, 0, SpinNone, 10, "100_025", 60}, // turned whatever the mode
        {FormChangingToB, 1, 19, SpinUp, 59, "100_088", 354},
        {FormChangingToA, 0, 19, SpinNone, 0, "100_044", 0},
        {FormChangingToA, 1, 0, SpinNone, 0, "100_069", 0},
        {FormB, 0, 120, SpinNone, 0, "-", 0}, // past the set: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "form " << c.form << " ship " << c.ship << " frame " << c.frame);
        gameState.shipType = c.ship;
        Controlled(c.form, 300, 240);
        player.frame = c.frame;
        player.spinMode = c.spinMode;
        player.spinAngle = c.spinAngle;
        // Only DrawPlayer runs, so options, shots and the sight are left out of the log.
        const std::vector<DrawCall> calls = Capture(DrawPlayer);
        ASSERT_EQ(calls.size(), 1u);
        ExpectCentred(calls[0], c.picture, 300, 240, c.degrees);
    }
}

// Each pair of cases walks the same twenty change pictures: forwards into form B and backwards
// into form A. The picture drawn after the change is 6 past that form's first picture in the table
// above: 13 + 6 = 19, 1 + 6 = 7, 57 + 6 = 63 and 45 + 6 = 51.
TEST_F(ShipDraws, FormChangeShowsTwentyPicturesFromThePressOn)
{
    struct Case {
        int32_t from;
        int ship;
        int first, step;    // numbers of the change pictures
        int newFormPicture; // drawn in the frame after the change
    };
    const Case cases[] = {
        {FormA, 0, 25, 1, 19},
        {FormB, 0, 44, -1, 7},
        {FormA, 1, 69, 1, 63},
        {FormB, 1, 88, -1, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from form " << c.from << " ship " << c.ship);
        gameState.shipType = c.ship;
        Controlled(c.from, 300, 240);
        // Cleared so that the held PadButton4 in the first frame counts as the press that starts
        // the change.
        gameState.transformLatch = 0;
        std::vector<std::string> shown;
        // Twenty-one frames give twenty change pictures plus one of the new form. The vectors
        // match only if every frame draws exactly one "100_" picture.
        for (int f = 0; f < 21; f++) {
            for (const DrawCall& call : Pictures(DrawnFrame(PadButton4), "100_"))
                shown.push_back(call.picture);
        }
        std::vector<std::string> expected;
        for (int k = 0; k < 20; k++)
            expected.push_back(Picture("100", c.first + c.step * k));
        expected.push_back(Picture("100", c.newFormPicture));
        EXPECT_EQ(shown, expected);
    }
}

// With invincibility at 112, this frame paints eight calls. First come the options and the shot,
// then a full-screen white box. Next come two rings whose radii grow as the countdown falls (69 ×
// 9 = 621 and 69 × 15 = 1035). The ship and a blended barrier follow last.
TEST_F(ShipDraws, PaintingOrderOfTheShipsPartOfAFrame)
{
    Controlled(FormA, 300, 240);
    gameState.shipType = 1;
    player.optionCount = 2;
    player.optionAnim = 3;
    player.orbitAngle = 86; // the orbit puts option 0 at 90, option 1 at 270
    player.invincibleTime = 112;
    playerShots[4] = {1, 100, 100, ShotMain, 8, 8, 2, 0, 0, 0.0f};
    const std::vector<DrawCall> calls = DrawnFrame();

    ASSERT_EQ(calls.size(), 8u);
    // The options sit 70 either side of the ship's 300.
    ExpectCentred(calls[0], "45_022", 230, 240); // option 1 under option 0
    ExpectCentred(calls[1], "45_022", 370, 240);
    ExpectCentred(calls[2], "32_001", 130, 100);
    // 111 after the countdown: a white frame over all of that.
    EXPECT_EQ(calls[3].op, DrawOp::DrawBox);
    EXPECT_EQ(calls[3].x, 0);
    EXPECT_EQ(calls[3].y, 0);
    EXPECT_EQ(calls[3].x2, 640);
    EXPECT_EQ(calls[3].y2, 480);
    EXPECT_EQ(calls[3].color, MakeColor(255, 255, 255));
    EXPECT_EQ(calls[3].fill, 1);
    EXPECT_EQ(calls[3].blendMode, 0);
    // The rings, then the ship, then the barrier on an odd time.
    for (int i : {4, 5}) {
        EXPECT_EQ(calls[i].op, DrawOp::DrawCircle);
        EXPECT_EQ(calls[i].x, 300);
        EXPECT_EQ(calls[i].y, 240);
        EXPECT_EQ(calls[i].color, MakeColor(20, 250, 10));
        EXPECT_EQ(calls[i].fill, 0);
    }
    // 180 - 111 = 69, so these radii are 621 and 1035.
    EXPECT_EQ(calls[4].radius, (180 - 111) * 9);
    EXPECT_EQ(calls[5].radius, (180 - 111) * 15);
    ExpectCentred(calls[6], "100_051", 300, 240);
    EXPECT_EQ(calls[6].blendMode, 0);
    ExpectCentred(calls[7], "shi001", 300, 240, 0, 1.1);
    EXPECT_EQ(calls[7].blendMode, 1);
    EXPECT_EQ(calls[7].opacity, 254);

    // The barrier's blending ends with it; an even time has none.
    const std::vector<DrawCall> next = DrawnFrame();
    ASSERT_EQ(next.size(), 7u);
    EXPECT_EQ(next[3].op, DrawOp::DrawBox); // 110 is white as well
    EXPECT_EQ(next[6].picture, "100_051");
    EXPECT_EQ(next[6].blendMode, 0);
    // The previous frame's last draw used blend mode 1. Mode 0 on this frame's first draw shows
    // that the blending did not carry over.
    EXPECT_EQ(next[0].blendMode, 0);
}

// The glow appears on frames 1, 4 and 7 and comes first in the log. The option, the form B picture
// 100_019 and the sight always close the log in that order.
TEST_F(ShipDraws, FlyOutGlowEveryThirdFrameUnderEverythingElse)
{
    Controlled(FormB, 300, 240);
    player.flight = FlightLeavingFast;
    player.flightSpeed = 0;
    player.flightTimer = 0;
    player.optionCount = 1;
    for (int f = 1; f <= 7; f++) {
        const std::vector<DrawCall> calls = DrawnFrame();
        const bool glow = f % 3 == 1;
        // The first ship's sight is painted last, during the fly-out too.
        ASSERT_EQ(calls.size(), glow ? 4u : 3u) << "frame " << f;
        // player.x is read after the frame, so the sight is checked against the position the
        // fly-out has moved the ship to.
        ExpectCentred(calls.back(), "50_001", player.x + 170, 225);
        if (glow) {
            EXPECT_EQ(calls[0].op, DrawOp::DrawCircle);
            EXPECT_EQ(calls[0].x, player.x - 70);
            EXPECT_EQ(calls[0].y, 240);
            EXPECT_EQ(calls[0].radius, 39);
            EXPECT_EQ(calls[0].color, MakeColor(250, 250, 10));
            EXPECT_EQ(calls[0].fill, 1);
        }
        EXPECT_EQ(calls[calls.size() - 3].picture.substr(0, 3), "45_");
        EXPECT_EQ(calls[calls.size() - 2].picture, "100_019");
    }
}

// Option pictures depend on the ship and the animation counter: ship 0 starts at 45_001 and ship 1
// at 45_020. A counter of 35 reaches 45_019, and 36 shows the first picture again. With two
// options, option 1 is painted before option 0.
TEST_F(ShipDraws, OptionsByCountShipAnimationAndRoll)
{
    struct Case {
        int count, ship, anim;
        float spinAngle;
        std::vector<std::string> pictures; // in painting order
        std::vector<int> options;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {}, {}},
        {1, 0, 0, 0, {"45_001"}, {0}},
        {2, 0, 0, 0, {"45_001", "45_001"}, {1, 0}},
        {2, 1, 1, 10, {"45_021", "45_021"}, {1, 0}},
        {2, 0, 35, 0, {"45_019", "45_019"}, {1, 0}}, // 36 / 2
        {1, 1, 36, 0, {"45_020"}, {0}},              // 36 wraps to 0
        {3, 0, 0, 0, {}, {}},                        // no such count: none drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "count " << c.count << " ship " << c.ship << " anim " << c.anim);
        gameState.shipType = c.ship;
        player.optionCount = c.count;
        player.optionAnim = c.anim;
        player.spinAngle = c.spinAngle;
        player.optionX[0] = 100;
        player.optionY[0] = 110;
        player.optionX[1] = 200;
        player.optionY[1] = 210;
        const std::vector<DrawCall> calls = Capture(DrawOptions);
        ASSERT_EQ(calls.size(), c.pictures.size());
        for (size_t i = 0; i < calls.size(); i++) {
            const int option = c.options[i];
            // Options turn by the ship's roll times 6, so a roll of 10 gives 60 degrees.
            ExpectCentred(calls[i], c.pictures[i], player.optionX[option], player.optionY[option],
                          c.spinAngle * 6);
        }
    }
}

// Strong kinds swap the main picture for 32_005 and the option picture for 32_004. Only the spread
// kinds turn.
TEST_F(ShipDraws, ShotPicturesAndTurnsByKind)
{
    struct Case {
        int kind;
        std::string picture;
        bool turned;
    };
    const Case cases[] = {
        {ShotMain, "32_001", false},        {ShotOption, "32_002", false},
        {ShotSpread, "32_001", true},       {ShotSpreadOption, "32_002", true},
        {ShotMainStrong, "32_005", false},  {ShotOptionStrong, "32_004", false},
        {ShotSpreadStrong, "32_005", true}, {ShotSpreadOptionStrong, "32_004", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PlayerShot& shot = playerShots[9];
        shot = {1, 300, 200, c.kind, 8, 8, 2, 90, 0, 7.0f};
        // UpdatePlayerShots both moves and draws, so the picture is checked at the moved position.
        const std::vector<DrawCall> calls = Capture(UpdatePlayerShots);
        ASSERT_EQ(calls.size(), 1u);
        // Drawn where the move took it: 30 to the right either way (heading 90).
        ExpectCentred(calls[0], c.picture, 330, 200, c.turned ? 42 : 0);
    }
}

// With lives at -1 and invincibility still running, no "100_" ship picture is logged. The one
// option and the one shot still are.
TEST_F(ShipDraws, DyingShipIsNotDrawnWhileItsOptionsAndShotsAre)
{
    Controlled(FormB, 300, 240);
    gameState.lives = -1;
    player.invincibleTime = 50;
    player.optionCount = 1;
    playerShots[0] = {1, 100, 100, ShotMain, 8, 8, 2, 0, 0, 0.0f};
    const std::vector<DrawCall> calls = DrawnFrame();
    EXPECT_TRUE(Pictures(calls, "100_").empty());
    EXPECT_EQ(Pictures(calls, "45_").size(), 1u);
    EXPECT_EQ(Pictures(calls, "32_").size(), 1u);
}

} // namespace
