// The player's shots: the fire cycle in both forms and for both ships, the
// spread along the rolled nose, the strong kinds on the last life, a full
// table, and the flight out of the keep box.
#include "play_fixture.h"

#include "play/player/player.h"

#include <vector>

namespace {

using ShotsTest = PlayTest;

struct Spawned {
    int frame, slot, kind, x, y;
    bool operator==(const Spawned&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Spawned& s)
{
    return out << "{frame " << s.frame << " slot " << s.slot << " kind " << s.kind << " at " << s.x
               << "," << s.y << "}";
}

// Where the options stood when a frame began: they fire from there, since
// they are placed after the ship's step.
struct OptionsAt {
    PointXY option[2];
};

// Shots made in each of `frames` frames with this input, each read where it
// was made (the frame's own step has already moved it 30 to the right).
std::vector<Spawned> FireFrames(int frames, int32_t pad, std::vector<OptionsAt>& options)
{
    std::vector<Spawned> made;
    options.assign(1, {});
    for (int f = 1; f <= frames; f++) {
        options.push_back(
            {{{player.optionX[0], player.optionY[0]}, {player.optionX[1], player.optionY[1]}}});
        bool before[PlayerShotCount];
        for (int i = 0; i < PlayerShotCount; i++)
            before[i] = playerShots[i].active != 0;
        PlayFrame(pad);
        for (int i = 0; i < PlayerShotCount; i++) {
            const PlayerShot& s = playerShots[i];
            if (s.active != 0 && !before[i])
                made.push_back({f, i, s.kind, s.x - 30, s.y});
        }
    }
    return made;
}

TEST_F(ShotsTest, FireCycleOfEachFormAndShip)
{
    struct Case {
        const char* name;
        int32_t form;
        int shipType;
        int32_t pad;
        int dx, dy; // the ship's shot from the ship's centre
    };
    const Case cases[] = {
        {"form A", FormA, 0, PadButton2, 12, -16},
        {"form A, second ship", FormA, 1, PadButton2, 12, -16},
        {"form B", FormB, 0, PadButton2, 30, -15},
        {"form B with the lasers' button", FormB, 0, PadButton2 | PadButton1, 30, -15},
        {"form B, second ship", FormB, 1, PadButton2, 22, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZeroAllRecords();
        BuildTrigTables();
        gameState.lives = 2;
        gameState.moveSpeed = 4;
        gameState.shipType = c.shipType;
        Controlled(c.form, 300, 240);
        player.optionCount = 2;
        gameState.fireCycle = 0; // the cycle runs 1 2 3 4 5 0 1 ...
        std::vector<OptionsAt> at;
        const std::vector<Spawned> made = FireFrames(12, c.pad, at);
        const int sx = 300 + c.dx, sy = 240 + c.dy;
        auto option = [&](int frame, int slot, int i) {
            return Spawned{frame, slot, ShotOption, at[frame].option[i].x, at[frame].option[i].y};
        };
        // Frame 3 is cycle 3, frame 6 cycle 0 with the options, and so on; a
        // slot frees only when its shot leaves, so each takes the next.
        const std::vector<Spawned> expected = {
            {3, 0, ShotMain, sx, sy}, {6, 1, ShotMain, sx, sy},  option(6, 2, 0),  option(6, 3, 1),
            {9, 4, ShotMain, sx, sy}, {12, 5, ShotMain, sx, sy}, option(12, 6, 0), option(12, 7, 1),
        };
        EXPECT_EQ(made, expected);
        for (const Spawned& s : made) {
            const PlayerShot& shot = playerShots[s.slot];
            const bool main = s.kind == ShotMain;
            EXPECT_EQ(shot.halfW, main ? 8 : 6);
            EXPECT_EQ(shot.halfH, main ? 8 : 6);
            EXPECT_EQ(shot.damage, main ? 2 : 1);
        }
    }
}

TEST_F(ShotsTest, SecondShipHoldsItsShotsWhileTheBeamButtonsAreDown)
{
    gameState.shipType = 1;
    player.optionCount = 2;
    for (int32_t beam : {PadButton1, PadButton3}) {
        Controlled(FormB, 300, 240);
        NextFireCycle(0);
        Frame(PadButton2 | beam);
        // Only the three beams, spent once drawn.
        for (const PlayerShot& shot : playerShots)
            EXPECT_TRUE(shot.active == 0 || shot.kind == ShotBeamSpent);
    }
    // Released, the shots come back on the next cycle frame (the beams go).
    NextFireCycle(0);
    Frame(PadButton2);
    EXPECT_EQ(ActiveShots(), 3);
    for (const PlayerShot& shot : playerShots)
        EXPECT_TRUE(shot.active == 0 || shot.kind < ShotBeamWide);
}

TEST_F(ShotsTest, FormBResetsBeamTimeWithoutTheBeamButtonsAndCountsTheIdleTime)
{
    struct Case {
        int shipType;
        int32_t form;
        int32_t pad;
        int beamTime, shotIdleTime; // after one frame from 7 and 40
    };
    const Case cases[] = {
        {0, FormB, 0, 0, 41},          {0, FormB, PadButton2, 0, 0}, {1, FormB, 0, 0, 40},
        {1, FormB, PadButton2, 0, 40}, {0, FormA, 0, 7, 40},         {1, FormA, PadButton2, 7, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ship " << c.shipType << " form " << c.form << " pad " << c.pad);
        gameState.shipType = c.shipType;
        Controlled(c.form, 300, 240);
        gameState.beamTime = 7;
        gameState.shotIdleTime = 40;
        Frame(c.pad);
        EXPECT_EQ(gameState.beamTime, c.beamTime);
        EXPECT_EQ(gameState.shotIdleTime, c.shotIdleTime);
    }
}

TEST_F(ShotsTest, SpreadFollowsTheFrozenNose)
{
    struct Case {
        float spinAngle;
        int heading, offsetHeading;
        int dx, dy;         // where it is made, from the ship's centre
        int movedX, movedY; // its step of 30 along the heading, truncated per axis
    };
    const Case cases[] = {
        {0, 91, 151, 17, -14, 29, 0}, // 450 wraps to 91, not 90
        {15, 1, 61, 14, 17, 0, 29},   // down
        {30, 270, 330, -18, 14, -30, 0}, {45, 180, 240, -14, -18, 0, -30}, // up
        {60, 90, 150, 18, -14, 30, 0},   {7, 49, 109, 23, 1, 22, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spinAngle " << c.spinAngle);
        Controlled(FormA, 300, 240);
        for (PlayerShot& shot : playerShots)
            shot.active = 0;
        player.optionCount = 2;
        player.optionX[0] = 200;
        player.optionY[0] = 100;
        player.optionX[1] = 210;
        player.optionY[1] = 300;
        player.spinMode = SpinUp;
        player.spinAngle = c.spinAngle;
        player.spinComplement = 60 - c.spinAngle;
        playerShots[2].offsetHeading = 1234;
        NextFireCycle(0);
        Frame(PadButton2);
        ASSERT_EQ(player.spinMode, SpinHeld);
        ASSERT_EQ(ActiveShots(), 3);
        const PlayerShot& ship = playerShots[0];
        EXPECT_EQ(ship.kind, ShotSpread);
        EXPECT_EQ(ship.heading, c.heading);
        EXPECT_EQ(ship.offsetHeading, c.offsetHeading);
        EXPECT_EQ(ship.spin, c.spinAngle);
        EXPECT_EQ(ship.x, 300 + c.dx + c.movedX);
        EXPECT_EQ(ship.y, 240 + c.dy + c.movedY);
        EXPECT_EQ(ship.halfW, 8);
        EXPECT_EQ(ship.damage, 2);
        // The options' spread shots start on the options and keep the slot's
        // old second heading.
        for (int i = 1; i <= 2; i++) {
            const PlayerShot& shot = playerShots[i];
            EXPECT_EQ(shot.kind, ShotSpreadOption);
            EXPECT_EQ(shot.heading, c.heading);
            EXPECT_EQ(shot.spin, c.spinAngle);
            EXPECT_EQ(shot.x, (i == 1 ? 200 : 210) + c.movedX);
            EXPECT_EQ(shot.y, (i == 1 ? 100 : 300) + c.movedY);
            EXPECT_EQ(shot.halfH, 6);
            EXPECT_EQ(shot.damage, 1);
        }
        EXPECT_EQ(playerShots[2].offsetHeading, 1234);
        // Only cycles 0 and 3 fire; the ship's shot on cycle 3 comes alone.
        Frames(2, PadButton2);
        EXPECT_EQ(ActiveShots(), 3);
        Frame(PadButton2);
        EXPECT_EQ(ActiveShots(), 4);
    }
}

TEST_F(ShotsTest, StraightShotsWhileLevelAndInTheFrameARollStarts)
{
    player.spinMode = SpinNone;
    NextFireCycle(0);
    Frame(PadButton2 | PadButton1);
    ASSERT_EQ(ActiveShots(), 1);
    EXPECT_EQ(playerShots[0].kind, ShotMain);
    EXPECT_EQ(player.spinMode, SpinDown); // the roll starts after the shots
    // From the next cycle frame on, the frozen roll fires spread shots.
    Frames(3, PadButton2);
    ASSERT_EQ(ActiveShots(), 2);
    EXPECT_EQ(playerShots[1].kind, ShotSpread);
}

TEST_F(ShotsTest, LastLifeFiresTheStrongKindsWithDoubleDamage)
{
    struct Case {
        float spinAngle;
        int32_t spinMode;
        int shipKind, optionKind, shipDamage, optionDamage;
    };
    const Case cases[] = {
        {0, SpinNone, ShotMainStrong, ShotOptionStrong, 4, 2},
        {20, SpinHeld, ShotSpreadStrong, ShotSpreadOptionStrong, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shipKind);
        Controlled(FormA, 300, 240);
        for (PlayerShot& shot : playerShots)
            shot.active = 0;
        gameState.lives = 0;
        player.optionCount = 1;
        player.spinMode = c.spinMode;
        player.spinAngle = c.spinAngle;
        player.spinComplement = 60 - c.spinAngle;
        NextFireCycle(0);
        Frame(PadButton2);
        ASSERT_EQ(ActiveShots(), 2);
        EXPECT_EQ(playerShots[0].kind, c.shipKind);
        EXPECT_EQ(playerShots[0].damage, c.shipDamage);
        EXPECT_EQ(playerShots[0].halfW, 8);
        EXPECT_EQ(playerShots[1].kind, c.optionKind);
        EXPECT_EQ(playerShots[1].damage, c.optionDamage);
        EXPECT_EQ(playerShots[1].halfW, 6);
        // A life gained later leaves the flying shots as they are.
        gameState.lives = 1;
        Frame();
        EXPECT_EQ(playerShots[0].kind, c.shipKind);
        EXPECT_EQ(playerShots[0].damage, c.shipDamage);
    }
}

TEST_F(ShotsTest, FullTableLosesTheOptionsShotsFirst)
{
    player.optionCount = 2;
    for (int i = 0; i < PlayerShotCount; i++) {
        playerShots[i].active = 1;
        playerShots[i].kind = 99; // stands still, draws nothing
        playerShots[i].x = 100;
        playerShots[i].y = 100;
    }
    playerShots[20].active = 0;
    NextFireCycle(0);
    Frame(PadButton2);
    EXPECT_EQ(ActiveShots(), PlayerShotCount);
    EXPECT_EQ(playerShots[20].kind, ShotMain);

    // Two slots free: the ship's shot takes the lower, option 0 the other.
    playerShots[30].active = 0;
    playerShots[7].active = 0;
    NextFireCycle(0);
    Frame(PadButton2);
    EXPECT_EQ(playerShots[7].kind, ShotMain);
    EXPECT_EQ(playerShots[30].kind, ShotOption);
    EXPECT_EQ(playerShots[30].x, player.optionX[0] + 30);
}

TEST_F(ShotsTest, ShotsLeaveOutsideTheKeepBoxAfterBeingDrawnThere)
{
    struct Case {
        int kind, heading, x, y;
        bool kept; // after one step
    };
    const Case cases[] = {
        {ShotMain, 0, 642, 240, true}, // moves to 672, the last x kept
        {ShotMain, 0, 643, 240, false},
        {ShotOption, 0, 300, 512, true},
        {ShotMainStrong, 0, 300, 513, false},
        {ShotOptionStrong, 0, 300, -32, true},
        {ShotMain, 0, 300, -33, false},
        {ShotMain, 0, -62, 240, true}, // moves to -32
        {ShotMain, 0, -63, 240, false},
        {ShotSpread, 270, -2, 240, true}, // moves left to -32
        {ShotSpread, 270, -3, 240, false},
        {ShotSpreadOption, 0, 300, 482, true},   // moves down to 512
        {ShotSpreadStrong, 180, 300, -3, false}, // moves up to -33
        {ShotSpreadOptionStrong, 180, 300, -2, true},
        {ShotBeamSpent, 0, 673, 240, false}, // whatever the kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.x << "," << c.y);
        PlayerShot& shot = playerShots[3];
        shot = PlayerShot{};
        shot.active = 1;
        shot.kind = c.kind;
        shot.heading = c.heading;
        shot.x = c.x;
        shot.y = c.y;
        UpdatePlayerShots();
        EXPECT_EQ(shot.active, c.kept ? 1 : 0);
    }
}

TEST_F(ShotsTest, OnlySlotsExactlyActiveMove)
{
    playerShots[0] = {2, 100, 100, ShotMain, 8, 8, 2, 0, 0, 0.0f};
    playerShots[1] = {1, 100, 100, ShotMain, 8, 8, 2, 0, 0, 0.0f};
    UpdatePlayerShots();
    EXPECT_EQ(playerShots[0].x, 100);
    EXPECT_EQ(playerShots[1].x, 130);
}

} // namespace
