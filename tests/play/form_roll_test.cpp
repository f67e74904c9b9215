// The form change with its latch and 20-picture animation, the form-A roll
// from buttons 1 and 3, and the countdown after a hit.
#include "play_fixture.h"

#include <vector>

namespace {

using FormTest = PlayTest;
using RollTest = PlayTest;

TEST_F(FormTest, HeldButtonChangesOnceInTwentyPicturesNewFormFromTheNextFrame)
{
    player.orbitAngle = 88;
    gameState.shotIdleTime = 500;
    Frame(PadButton4 | PadButton2);
    EXPECT_EQ(player.form, FormChangingToB);
    EXPECT_EQ(player.frame, 1); // picture step 0 drawn, the next one set
    EXPECT_EQ(gameState.soundRequest, SoundTransform);
    EXPECT_EQ(gameState.transformLatch, 1);
    EXPECT_EQ(player.orbitAngle, 0);
    EXPECT_EQ(gameState.shotIdleTime, 0);
    EXPECT_EQ(ActiveShots(), 0); // a changing ship fires nothing
    for (int f = 2; f <= 19; f++) {
        Frame(PadButton4 | PadButton2);
        ASSERT_EQ(player.form, FormChangingToB) << "frame " << f;
        ASSERT_EQ(player.frame, f) << "frame " << f;
        ASSERT_EQ(gameState.soundRequest, 0) << "frame " << f;
    }
    Frame(PadButton4 | PadButton2); // the 20th picture, step 19
    EXPECT_EQ(player.form, FormB);
    EXPECT_EQ(player.frame, 6);
    EXPECT_EQ(ActiveShots(), 0);
    NextFireCycle(0);
    Frame(PadButton4 | PadButton2); // form B fires; the held button does nothing
    EXPECT_EQ(player.form, FormB);
    EXPECT_EQ(ActiveShots(), 1);
    EXPECT_EQ(playerShots[0].x, 300 + 30 + 30);
    Frames(30, PadButton4);
    EXPECT_EQ(player.form, FormB);

    // A frame with the button up, then the change back runs 19 down to 0.
    Frame();
    EXPECT_EQ(gameState.transformLatch, 0);
    Frame(PadButton4);
    EXPECT_EQ(player.form, FormChangingToA);
    EXPECT_EQ(player.frame, 18);
    Frames(18);
    EXPECT_EQ(player.form, FormChangingToA);
    EXPECT_EQ(player.frame, 0);
    player.orbitAngle = 40;
    Frame();
    EXPECT_EQ(player.form, FormA);
    EXPECT_EQ(player.frame, 6);
    EXPECT_EQ(player.orbitAngle, 0);
}

TEST_F(FormTest, PressDuringAChangeOnlyRestartsSoundOrbitAndIdleCount)
{
    Frame(PadButton4);
    Frames(4);
    player.orbitAngle = 16;
    gameState.shotIdleTime = 3;
    Frame(PadButton4);
    EXPECT_EQ(player.form, FormChangingToB);
    EXPECT_EQ(player.frame, 6);
    EXPECT_EQ(gameState.soundRequest, SoundTransform);
    EXPECT_EQ(gameState.transformLatch, 1);
    EXPECT_EQ(player.orbitAngle, 0);
    EXPECT_EQ(gameState.shotIdleTime, 0);
}

TEST_F(FormTest, ChangeDrivesARunningRollBackToLevel)
{
    for (float angle : {20.0f, 40.0f}) {
        Controlled(FormChangingToB, 300, 240);
        player.frame = 0;
        player.spinMode = SpinHeld;
        player.spinAngle = angle;
        Frame();
        EXPECT_EQ(player.spinMode, angle < 30 ? SpinDown : SpinUp);
    }
    // A level ship stays level.
    Controlled(FormChangingToB, 300, 240);
    player.frame = 0;
    player.spinMode = SpinNone;
    player.spinAngle = 0;
    Frame();
    EXPECT_EQ(player.spinMode, SpinNone);
}

struct RollCase {
    const char* name;
    std::vector<int32_t> pads; // the last word is held from then on
    int frames;
    std::vector<float> angles; // spinAngle after each frame
    std::vector<int32_t> modes;
};

// The shortest way to write a long run of angles: first, first+step, ... last.
std::vector<float> Angles(float first, float last)
{
    std::vector<float> run;
    const float step = last >= first ? 1.0f : -1.0f;
    for (float a = first; step > 0 ? a <= last : a >= last; a += step)
        run.push_back(a);
    return run;
}

std::vector<float> Join(std::vector<std::vector<float>> parts)
{
    std::vector<float> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(RollTest, AngleSequencesOfTheRollButtons)
{
    const RollCase cases[] = {
        // Button 1: 59 down to 0, ending in the 61st frame.
        {"button 1 pressed", {PadButton1, 0}, 62, Join({Angles(59, 0), {0, 0}}), {}},
        // Button 3: 1 up to 59, ending in the 60th frame at 0.
        {"button 3 pressed", {PadButton3, 0}, 61, Join({Angles(1, 59), {0, 0}}), {}},
        // Held, the roll starts again after one level frame.
        {"button 1 held", {PadButton1}, 63, Join({Angles(59, 0), {0}, {59, 58}}), {}},
        {"button 3 held", {PadButton3}, 62, Join({Angles(1, 59), {0}, {1, 2}}), {}},
        // Both from level: each frame starts at 60, turns up and ends at once.
        {"both held", {PadButton1 | PadButton3}, 3, {0, 0, 0}, {SpinNone, SpinNone, SpinNone}},
        // Both during a running roll turn it up.
        {"both during a roll",
         {PadButton1, 0, 0, 0, PadButton1 | PadButton3, 0},
         7,
         {59, 58, 57, 56, 57, 58, 59},
         {SpinDown, SpinDown, SpinDown, SpinDown, SpinUp, SpinUp, SpinUp}},
        // Either button turns a running roll back.
        {"button 1 turns a rising roll",
         {PadButton3, 0, PadButton1, 0},
         5,
         {1, 2, 1, 0, 0},
         {SpinUp, SpinUp, SpinDown, SpinDown, SpinNone}},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        Controlled(FormA, 300, 240);
        player.spinMode = SpinNone;
        player.spinAngle = 0;
        for (int f = 0; f < c.frames; f++) {
            const size_t last = c.pads.size() - 1;
            Frame(c.pads[static_cast<size_t>(f) < last ? f : last]);
            ASSERT_EQ(player.spinAngle, c.angles[f]) << "frame " << f + 1;
            if (player.spinMode != SpinNone) {
                ASSERT_EQ(player.spinComplement, 60 - player.spinAngle) << "frame " << f + 1;
            }
            if (!c.modes.empty()) {
                ASSERT_EQ(player.spinMode, c.modes[f]) << "frame " << f + 1;
            }
        }
    }
}

TEST_F(RollTest, RollTurnsTheFormAPictureStep)
{
    // Button 1 raises the picture step each frame, button 3 lowers it; both
    // held from level lower it by one a frame with no roll to see.
    struct Case {
        int32_t pad;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {PadButton1, {7, 8, 9, 10, 11, 11}},
        {PadButton3, {5, 4, 3, 2, 1, 0, 0}},
        {PadButton1 | PadButton3, {5, 4, 3, 2}},
    };
    for (const Case& c : cases) {
        Controlled(FormA, 300, 240);
        player.spinMode = SpinNone;
        player.spinAngle = 0;
        std::vector<int> frames;
        for (size_t i = 0; i < c.frames.size(); i++) {
            Frame(c.pad);
            frames.push_back(player.frame);
        }
        EXPECT_EQ(frames, c.frames) << "pad " << c.pad;
    }
}

TEST_F(RollTest, ShotButtonFreezesTheRollReleaseTurnsToTheNearerLevel)
{
    struct Case {
        int32_t start; // the roll's button
        int framesBefore;
        float frozenAt;
        int32_t resumes;
    };
    const Case cases[] = {
        {PadButton1, 35, 25, SpinDown}, // 25 is below 30: back down to 0
        {PadButton1, 25, 35, SpinUp},   // 35 rolls on up to 60
        {PadButton3, 30, 30, SpinUp},   // exactly 30 goes up
        {PadButton3, 11, 11, SpinDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frozen at " << c.frozenAt);
        Controlled(FormA, 300, 240);
        player.spinMode = SpinNone;
        player.spinAngle = 0;
        Frame(c.start);
        Frames(c.framesBefore - 1);
        ASSERT_EQ(player.spinAngle, c.frozenAt);
        Frames(5, PadButton2);
        EXPECT_EQ(player.spinMode, SpinHeld);
        EXPECT_EQ(player.spinAngle, c.frozenAt);
        const float step = c.resumes == SpinDown ? -1.0f : 1.0f;
        Frame();
        EXPECT_EQ(player.spinMode, c.resumes);
        EXPECT_EQ(player.spinAngle, c.frozenAt + step);
    }
}

TEST_F(RollTest, NoRollOutsideControlledFormA)
{
    for (int32_t form : {FormB, FormChangingToA}) {
        Controlled(form, 300, 240);
        player.frame = form == FormB ? 6 : 10;
        Frame(PadButton1);
        EXPECT_EQ(player.spinMode, SpinNone) << "form " << form;
        EXPECT_EQ(player.spinAngle, 0) << "form " << form;
    }
    Controlled(FormA, 300, 240);
    gameState.lives = -1;
    player.invincibleTime = 50;
    Frame(PadButton1);
    EXPECT_EQ(player.spinMode, SpinNone);
    EXPECT_EQ(player.x, 300);
}

} // namespace
