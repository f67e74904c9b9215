// What the ship's part of the play frame draws, read from the draw log with
// the stand-in pictures loaded as the game loads them: which picture, where,
// turned how far, and in which order.
#include "common/trig.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "play/player/player.h"
#include "play_fixture.h"
#include "shell/load_assets.h"
#include "shell/test_files.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Picture(const char* set, int number)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s_%03d", set, number);
    return name;
}

double Radians(double degrees)
{
    return degrees * 3.14159265358979 / 180;
}

// The pictures are loaded once for all the tests here; each test starts from
// zeroed records.
class ShipDraws : public PlayTest {
  protected:
    static void SetUpTestSuite()
    {
        folder = new testfiles::TempFolder;
        startFolder = fs::current_path();
        testfiles::LinkAssetPack(folder->path);
        fs::current_path(folder->path);
        SelectHeadlessBackend(true);
        HeadlessSetQuitFrame(0);
        ASSERT_EQ(InitLibrary(), 0);
        LoadAssets();
    }
    static void TearDownTestSuite()
    {
        EndLibrary();
        fs::current_path(startFolder);
        delete folder;
    }
    void SetUp() override
    {
        PlayTest::SetUp();
        TakeDrawCalls();
    }

    static std::vector<DrawCall> Capture(void (*step)())
    {
        StartDrawCapture();
        step();
        std::vector<DrawCall> calls = TakeDrawCalls();
        StopDrawCapture();
        return calls;
    }

    static std::vector<DrawCall> DrawnFrame(int32_t pad = 0)
    {
        StartDrawCapture();
        PlayFrame(pad);
        std::vector<DrawCall> calls = TakeDrawCalls();
        StopDrawCapture();
        return calls;
    }

    // The pictures drawn whose names start with this set prefix ("100_").
    static std::vector<DrawCall> Pictures(const std::vector<DrawCall>& calls, const char* prefix)
    {
        std::vector<DrawCall> found;
        for (const DrawCall& call : calls) {
            if (call.op == DrawOp::DrawRotaGraph && call.picture.rfind(prefix, 0) == 0)
                found.push_back(call);
        }
        return found;
    }

    static inline testfiles::TempFolder* folder = nullptr;
    static inline fs::path startFolder;
};

void ExpectCentred(const DrawCall& call, const std::string& picture, int x, int y,
                   double degrees = 0, double scale = 1.0)
{
    EXPECT_EQ(call.op, DrawOp::DrawRotaGraph);
    EXPECT_EQ(call.picture, picture);
    EXPECT_EQ(call.x, x);
    EXPECT_EQ(call.y, y);
    EXPECT_NEAR(call.angle, Radians(degrees), 1e-6);
    EXPECT_EQ(call.scale, scale);
    EXPECT_EQ(call.transFlag, 1);
    EXPECT_EQ(call.turnFlag, 0);
}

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
        const std::vector<DrawCall> calls = Capture(DrawPlayer);
        ASSERT_EQ(calls.size(), 1u);
        ExpectCentred(calls[0], c.picture, 300, 240, c.degrees);
    }
}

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
        gameState.transformLatch = 0;
        std::vector<std::string> shown;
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
    EXPECT_EQ(next[0].blendMode, 0);
}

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
        ASSERT_EQ(calls.size(), glow ? 3u : 2u) << "frame " << f;
        if (glow) {
            EXPECT_EQ(calls[0].op, DrawOp::DrawCircle);
            EXPECT_EQ(calls[0].x, player.x - 70);
            EXPECT_EQ(calls[0].y, 240);
            EXPECT_EQ(calls[0].radius, 39);
            EXPECT_EQ(calls[0].color, MakeColor(250, 250, 10));
            EXPECT_EQ(calls[0].fill, 1);
        }
        EXPECT_EQ(calls[calls.size() - 2].picture.substr(0, 3), "45_");
        EXPECT_EQ(calls.back().picture, "100_019");
    }
}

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
            ExpectCentred(calls[i], c.pictures[i], player.optionX[option], player.optionY[option],
                          c.spinAngle * 6);
        }
    }
}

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
        const std::vector<DrawCall> calls = Capture(UpdatePlayerShots);
        ASSERT_EQ(calls.size(), 1u);
        // Drawn where the move took it: 30 to the right either way (heading 90).
        ExpectCentred(calls[0], c.picture, 330, 200, c.turned ? 42 : 0);
    }
}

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
