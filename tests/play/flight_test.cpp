// The ship's flight: the entry, steering within the bounds with the tilt of
// each form, and the fly-outs at a stage's end.
#include "play_fixture.h"

#include <vector>

namespace {

using FlightTest = PlayTest;

// As a stage begins: the reset, then the stage start puts the ship at -500.
void StartStage()
{
    ResetNewGame();
    player.x = -500;
}

TEST_F(FlightTest, EntryLasts77FramesEndingAt166WhateverIsHeld)
{
    StartStage();
    const int32_t everything = 0xFF;
    std::vector<int> moves;
    for (int f = 1; f <= 77; f++) {
        const int before = player.x;
        Frame(everything);
        moves.push_back(player.x - before);
        ASSERT_EQ(player.form, FormB) << "frame " << f;
        ASSERT_EQ(player.frame, 6) << "frame " << f;
        ASSERT_EQ(player.y, 240) << "frame " << f;
        ASSERT_EQ(player.flight, f < 77 ? FlightEntering : FlightControlled) << "frame " << f;
        ASSERT_EQ(ActiveShots(), 0) << "frame " << f;
        ASSERT_EQ(gameState.soundRequest, 0) << "frame " << f;
        ASSERT_EQ(gameState.fireCycle, 0) << "frame " << f;
    }
    for (int f = 0; f < 77; f++)
        EXPECT_EQ(moves[f], f <= 40 ? 38 - f : -2) << "frame " << f + 1;
    EXPECT_EQ(player.x, 166);
    EXPECT_EQ(player.flightSpeed, -2);

    // The 78th frame is under control: the form button acts, the shot cycle runs.
    Frame(PadDown | PadButton4);
    EXPECT_EQ(player.y, 244);
    EXPECT_EQ(player.x, 166);
    EXPECT_EQ(player.form, FormChangingToA);
    EXPECT_EQ(gameState.fireCycle, 1);
}

TEST_F(FlightTest, StopsAtTheEdgesAndDriftsAwayFromTopAndRight)
{
    struct Case {
        int x, y;
        int32_t pad;
        int moveSpeed;
        int endX, endY;
    };
    const Case cases[] = {
        {300, 32, PadUp, 4, 300, 30},
        {300, 448, PadDown, 4, 300, 450},
        {628, 240, PadRight, 4, 630, 240},
        {22, 240, PadLeft, 4, 20, 240},
        {300, 30, PadUp, 4, 300, 30},
        {300, 240, PadUp | PadRight, 4, 304, 236},
        {300, 240, PadUp | PadDown | PadLeft | PadRight, 4, 300, 240},
        // The climb is clamped before the dive is added, so the ship drifts down.
        {300, 32, PadUp | PadDown, 4, 300, 34},
        {300, 448, PadUp | PadDown, 4, 300, 448},
        // The same on the other axis: right first, so it drifts left.
        {628, 240, PadRight | PadLeft, 4, 626, 240},
        {22, 240, PadRight | PadLeft, 4, 22, 240},
        // After a beam frame the ship moves at 2.
        {300, 240, PadDown | PadRight, 2, 302, 242},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.x << "," << c.y << " pad " << c.pad);
        for (int32_t form : {FormA, FormB}) {
            Controlled(form, c.x, c.y);
            gameState.moveSpeed = c.moveSpeed;
            Frame(c.pad);
            EXPECT_EQ(player.x, c.endX);
            EXPECT_EQ(player.y, c.endY);
            EXPECT_EQ(gameState.moveSpeed, 4);
        }
    }
}

// The picture steps frame by frame while a direction is held from level.
std::vector<int> TiltFrames(int32_t form, int32_t pad, int count)
{
    player.form = form;
    player.frame = 6;
    player.animTick = 0;
    std::vector<int> frames;
    for (int i = 0; i < count; i++) {
        PlayFrame(pad);
        frames.push_back(player.frame);
    }
    return frames;
}

TEST_F(FlightTest, TiltStepsOfEachForm)
{
    struct Case {
        int32_t form;
        int32_t pad;
        std::vector<int> frames;
    };
    const Case cases[] = {
        // Form A tilts with right and left, one step every second frame, and stays.
        {FormA, PadRight, {6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 11, 11, 11}},
        {FormA, PadLeft, {6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0, 0, 0, 0}},
        {FormA, PadUp, {6, 6, 6, 6}},
        // Form B tilts with up and down; the levelling shares the tick and
        // never reaches its fourth, so a held climb steps every second frame.
        {FormB, PadUp, {6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0, 0, 0}},
        {FormB, PadDown, {6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 11, 11}},
        {FormB, PadRight, {6, 6, 6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "form " << c.form << " pad " << c.pad);
        Controlled(c.form, 300, 240);
        EXPECT_EQ(TiltFrames(c.form, c.pad, static_cast<int>(c.frames.size())), c.frames);
    }
}

TEST_F(FlightTest, FormBLevelsBackOneStepEveryFourFrames)
{
    Controlled(FormB, 300, 240);
    TiltFrames(FormB, PadUp, 14);
    ASSERT_EQ(player.frame, 0);
    ASSERT_EQ(player.animTick, 3);
    // The shared tick goes on from where the climb left it.
    std::vector<int> frames;
    for (int i = 0; i < 24; i++) {
        Frame();
        frames.push_back(player.frame);
    }
    const std::vector<int> expected = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                                       4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6};
    EXPECT_EQ(frames, expected);

    // Form A has no levelling of its own.
    Controlled(FormA, 300, 240);
    player.frame = 2;
    Frames(10);
    EXPECT_EQ(player.frame, 2);
}

TEST_F(FlightTest, FlyOutsMoveOnTheirOwnPerFrameSteps)
{
    for (int32_t flight : {FlightLeavingFast, FlightLeavingSlow}) {
        SCOPED_TRACE(flight);
        Controlled(FormB, 100, 240);
        player.flight = flight;
        player.flightSpeed = 0;
        player.flightTimer = 0;
        for (int n = 1; n <= 40; n++) {
            const int before = player.x;
            // Held input neither steers nor fires.
            Frame(PadUp | PadButton2 | PadButton4);
            int expected = (n + 1) / 3 < 9 ? (n + 1) / 3 : 9;
            if (flight == FlightLeavingSlow)
                expected = n == 1 ? 0 : 1;
            ASSERT_EQ(player.x - before, expected) << "frame " << n;
            ASSERT_EQ(player.y, 240);
            ASSERT_EQ(player.form, FormB);
        }
        EXPECT_EQ(ActiveShots(), 0);
        EXPECT_EQ(gameState.fireCycle, 0);
        EXPECT_EQ(player.flightTimer, 40);
    }
}

TEST_F(FlightTest, FlyOutRollsBackToLevelWithAnExtraStepEveryThirdFrame)
{
    Controlled(FormA, 100, 240);
    player.flight = FlightLeavingFast;
    player.flightTimer = 0;
    player.spinMode = SpinHeld;
    player.spinAngle = 20;
    player.spinComplement = 40;
    player.frame = 3;
    std::vector<float> angles;
    for (int n = 1; n <= 16; n++) {
        Frame();
        angles.push_back(player.spinAngle);
    }
    // Two steps on frames 1, 4, 7, ... (flightTimer % 3 == 1), one otherwise.
    const std::vector<float> expected = {18, 17, 16, 14, 13, 12, 10, 9, 8, 6, 5, 4, 2, 1, 0, 0};
    EXPECT_EQ(angles, expected);
    EXPECT_EQ(player.spinMode, SpinNone);
    EXPECT_EQ(player.spinComplement, 61); // 40 plus the 21 steps down to -1
    // Form A's picture climbs to 11 with the roll and the fly-out's own step.
    EXPECT_EQ(player.frame, 11);

    // From 31 up the roll rises to 60 instead. The fly-out's extra step ends
    // it only above 60 (StepSpin above 59), so from 59 both steps run.
    Controlled(FormA, 100, 240);
    player.flight = FlightLeavingSlow;
    player.flightTimer = 0;
    player.spinMode = SpinDown;
    player.spinAngle = 59;
    player.spinComplement = 1;
    player.frame = 5;
    Frame();
    EXPECT_EQ(player.spinAngle, 0);
    EXPECT_EQ(player.spinMode, SpinNone);
    EXPECT_EQ(player.spinComplement, -1);
    EXPECT_EQ(player.frame, 4); // two roll steps down, the fly-out's one up
}

TEST_F(FlightTest, FormAFlyOutPushesTheTrailEveryFrameFormBLevels)
{
    Controlled(FormA, 100, 240);
    player.flight = FlightLeavingSlow;
    player.flightSpeed = 0;
    player.flightTimer = 0;
    Frames(3);
    EXPECT_EQ(playerTrail[0].x, 102);
    EXPECT_EQ(playerTrail[2].x, 101);
    EXPECT_EQ(playerTrail[3].x, 100);
    // A held direction pushes it once more in the path step.
    Frame(PadUp);
    EXPECT_EQ(playerTrail[0].x, 103);
    EXPECT_EQ(playerTrail[2].x, 103);
    EXPECT_EQ(playerTrail[3].x, 102);

    Controlled(FormB, 100, 240);
    player.flight = FlightLeavingSlow;
    player.frame = 10;
    player.animTick = 0;
    Frames(8);
    EXPECT_EQ(player.frame, 8);
}

} // namespace
