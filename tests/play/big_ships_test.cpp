// The escape ship (out of the stage-2 core's wreck: its wait, opening,
// preview, beams, closing, turn and exit) and the flyby ship.
#include "common/effects.h"
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "play/enemy_family_fixture.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BigShips = EnemyFamilyTest;

constexpr EnemyConstants escapeShip{EscapeShip, 9999999, DrawBigShip, 35, 55, 10};

// An escape ship as the core's death launches it: picture 0, phase 0 and
// work9..work13 0.
Enemy& PlaceEscapeShip(int slot, int x, int y)
{
    PlaceEnemy(enemies[slot], x, y, 0, escapeShip, {{0, 0, 0, 0, 0, {}, {}}});
    return enemies[slot];
}

// What a frame spawned into the bullet table, counted before the bullet pass
// (which removes a preview in its own frame).
struct Spawned {
    int previews = 0;
    int segments = 0; // new ones, at age -1
};

// One enemy pass and one bullet pass, as a play frame runs them; the sound
// request cleared first.
Spawned FrameWithBullets()
{
    gameState.soundRequest = 0;
    UpdateEnemies();
    Spawned spawned;
    for (const EnemyBullet& bullet : enemyBullets) {
        if (bullet.active == 0)
            continue;
        spawned.previews += bullet.kind == BeamPreview;
        spawned.segments += bullet.kind == BeamSegment && bullet.frame == -1;
    }
    UpdateEnemyBullets();
    return spawned;
}

std::string Event(int frame, const std::string& what)
{
    return std::to_string(frame) + " " + what;
}

// Killing a stage-2 core (slot 1, its pods in 0 and 2) at x 560 lets the
// escape ship out into slot 3, above the core, so its first step comes in the
// frame of the kill. Counted from there: it opens in frame 181, shows the
// preview in 214..244, fires 67 volleys every third frame in 245..445 while
// drifting 67 px left, is closed in 477, has turned about in 514 and leaves
// past x 700 in 556.
TEST_F(BigShips, EscapeShipTimeline)
{
    player.x = -1000; // far from every beam
    player.y = -1000;
    for (int slot : {0, 2}) {
        Enemy& pod = enemies[slot];
        PlaceEnemy(pod, 450, slot == 0 ? 100 : 380, 0, {42, 999999, DrawStage2Pod, 16, 13, 10}, {});
    }
    PlaceEnemy(enemies[1], 560, 240, 0, {42, 1, DrawStage2Boss, 35, 58, 1500}, {});
    laserImpacts[0] = {.x = 560, .active = 1, .y = 240, .age = 0};

    const Enemy& ship = enemies[3];
    std::vector<std::string> events;
    std::vector<int> previewFrames, volleyFrames, volleyX;
    int phase = 0;
    for (int frame = 1; frame <= 560; frame++) {
        const Spawned spawned = FrameWithBullets();
        laserImpacts[0].active = 0;
        if (frame == 1) {
            ASSERT_EQ(ship.type, EscapeShip);
            EXPECT_EQ(ship.x, 560);
            EXPECT_EQ(ship.y, 240);
            EXPECT_EQ(ship.work10, 1); // stepped once already
        }
        if (gameState.soundRequest != 0)
            events.push_back(Event(frame, "sound " + std::to_string(gameState.soundRequest)));
        if (ship.state != EnemyAlive) {
            events.push_back(Event(frame, "freed at x " + std::to_string(ship.x)));
            break;
        }
        if (ship.phase != phase)
            events.push_back(Event(frame, "phase " + std::to_string(ship.phase)));
        phase = ship.phase;
        if (spawned.previews != 0) {
            ASSERT_EQ(spawned.previews, 90) << frame;
            previewFrames.push_back(frame);
        }
        if (spawned.segments != 0) {
            ASSERT_EQ(spawned.segments, 90) << frame;
            volleyFrames.push_back(frame);
            volleyX.push_back(ship.x);
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{
                          Event(1, "sound 6"), Event(181, "phase 1"), Event(213, "phase 2"),
                          Event(244, "sound 20"), Event(244, "phase 3"), Event(445, "phase 4"),
                          Event(477, "sound 1"), Event(477, "phase 5"), Event(514, "phase 6"),
                          Event(556, "freed at x 710")}));
    std::vector<int> expectedPreviews, expectedVolleys, expectedX;
    for (int frame = 214; frame <= 244; frame++)
        expectedPreviews.push_back(frame);
    for (int frame = 247; frame <= 445; frame += 3) {
        expectedVolleys.push_back(frame);
        expectedX.push_back(560 - static_cast<int>(expectedX.size()) - 1);
    }
    EXPECT_EQ(previewFrames, expectedPreviews);
    EXPECT_EQ(volleyFrames, expectedVolleys);
    EXPECT_EQ(volleyX, expectedX);
    EXPECT_EQ(volleyFrames.size(), 67u);
}

// The picture steps and turn of the ship, frame by frame from its launch:
// closed, opening one picture every four frames, open, closing, closed again,
// then turning 5 degrees a frame while the pictures 0..18 run.
TEST_F(BigShips, EscapeShipPictures)
{
    player.x = -1000;
    PlaceEscapeShip(0, 560, 240);
    struct Case {
        int frame, number, degrees;
    };
    const Case cases[] = {
        {1, 11, 0},   {180, 11, 0},  {181, 31, 0},  {184, 31, 0},   {185, 32, 0},   {209, 38, 0},
        {213, 38, 0}, {448, 38, 0},  {449, 37, 0},  {473, 31, 0},   {476, 31, 0},   {477, 11, 0},
        {478, 11, 5}, {479, 12, 10}, {480, 12, 15}, {513, 29, 180}, {514, 29, 180}, {540, 29, 180},
    };
    size_t next = 0;
    for (int frame = 1; next < std::size(cases); frame++) {
        FrameWithBullets();
        const std::vector<DrawCall> calls = TakeDrawCalls();
        if (frame != cases[next].frame)
            continue;
        SCOPED_TRACE(frame);
        const DrawCall& picture = calls.back();
        EXPECT_EQ(picture.op, DrawOp::DrawRotaGraph);
        EXPECT_EQ(picture.picture, PictureName(180, cases[next].number));
        EXPECT_EQ(picture.angle, Turn(cases[next].degrees));
        EXPECT_EQ(picture.scale, 1.0);
        next++;
    }
}

// The fans leave the nose (x - 35, y - 18) on the headings 50, 70, 90, 110 and
// 130, line by line and each line from the nose outward: the preview 18
// points 32 px apart, out to 576 px, the beam 18 segments 31 px apart, out to
// 558 px, placed after the ship has moved 1 px left. Far points off the top
// and left are truncated toward zero.
TEST_F(BigShips, EscapeShipFans)
{
    struct Line {
        int heading, firstX, firstY, lastX, lastY;
    };
    const Line previewLines[] = {{50, 500, 201, 83, -148},
                                 {70, 494, 211, -16, 24},
                                 {90, 493, 222, -51, 222},
                                 {110, 494, 232, -16, 419},
                                 {130, 500, 242, 83, 592}};
    const Line beamLines[] = {{50, 500, 202, 96, -136},
                              {70, 494, 211, 0, 31},
                              {90, 493, 222, -34, 222},
                              {110, 494, 232, 0, 412},
                              {130, 500, 241, 96, 580}};
    struct Case {
        int phase, tick, kind, box, frame;
        const Line* lines;
    };
    // The beam comes when the three-frame tick passes 2.
    const Case cases[] = {{2, 0, BeamPreview, 0, 0, previewLines},
                          {3, 2, BeamSegment, 3, -1, beamLines}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ResetTables();
        Enemy& ship = PlaceEscapeShip(0, 560, 240);
        ship.phase = c.phase;
        ship.frame = 27;
        ship.work10 = c.tick;
        Frame();
        EXPECT_EQ(ship.x, c.kind == BeamSegment ? 559 : 560);
        for (int i = 0; i < 5; i++) {
            const Line& line = c.lines[i];
            SCOPED_TRACE(line.heading);
            const EnemyBullet& first = enemyBullets[18 * i];
            const EnemyBullet& last = enemyBullets[18 * i + 17];
            EXPECT_EQ(Seen(first), (BulletSeen{c.kind, line.firstX, line.firstY, c.box, c.box,
                                               c.frame, line.heading, Old, Old}));
            EXPECT_EQ(Seen(last), (BulletSeen{c.kind, line.lastX, line.lastY, c.box, c.box, c.frame,
                                              line.heading, Old, Old}));
        }
        const int nearX = ship.x - 35;
        for (int k = 0; k < 18; k++) {
            const EnemyBullet& straight = enemyBullets[36 + k];
            EXPECT_EQ(straight.x, nearX - (k + 1) * (c.kind == BeamSegment ? 31 : 32));
            EXPECT_EQ(straight.y, 222);
        }
        EXPECT_EQ(LiveBullets(), 90);
    }
}

// With one spark per volley at the nose: life 5 + rand(15), then dx and dy
// rand(14) - 7 each, in this order; the spark keeps the slot's old flicker
// phase.
TEST_F(BigShips, EscapeShipSparkWithEachVolley)
{
    Enemy& ship = PlaceEscapeShip(0, 400, 300);
    ship.phase = 3;
    ship.work10 = 2;
    const PlatformState saved = SavePlatformState();
    const int life = GetRandomUpTo(15);
    const int dx = GetRandomUpTo(14);
    const int dy = GetRandomUpTo(14);
    LoadPlatformState(saved);
    Frame();
    EXPECT_EQ(effects[0].active, 1);
    EXPECT_EQ(effects[0].kind, SparkOrange);
    EXPECT_EQ(effects[0].x, 399 - 35);
    EXPECT_EQ(effects[0].y, 300 - 18);
    EXPECT_EQ(effects[0].life, 5 + life);
    EXPECT_EQ(effects[0].dx, dx - 7);
    EXPECT_EQ(effects[0].dy, dy - 7);
    EXPECT_EQ(effects[0].frame, Old);
    EXPECT_EQ(effects[1].active, 0);

    // No volley in the next two frames: no spark, no segment.
    Frame();
    Frame();
    EXPECT_EQ(effects[1].active, 0);
    EXPECT_EQ(ship.x, 399);
}

// When other bullets hold the table, each point still looks for a slot of its
// own: with 20 slots free the first line is whole and the second has its two
// nearest segments. The ship fires and drifts as usual.
TEST_F(BigShips, EscapeShipBeamInAFullTable)
{
    FillBullets();
    for (int slot = 40; slot < 60; slot++)
        enemyBullets[slot].active = 0;
    Enemy& ship = PlaceEscapeShip(0, 560, 240);
    ship.phase = 3;
    ship.work10 = 2;
    Frame();
    EXPECT_EQ(ship.x, 559);
    EXPECT_EQ(LiveBullets(), EnemyBulletCount);
    for (int slot = 40; slot < 60; slot++) {
        EXPECT_EQ(enemyBullets[slot].kind, BeamSegment);
        EXPECT_EQ(enemyBullets[slot].heading, slot < 58 ? 50 : 70) << slot;
    }
    EXPECT_EQ(enemyBullets[58].x, 494);
    EXPECT_EQ(enemyBullets[59].x, 465);
}

// Leaving: it drifts 2 px left, then 1 px a frame, stands, and flies off to
// the right, 1 px a frame faster on every third frame; the flame, radius 39
// at (x - 80, y + 15), comes in those same frames (the phase's 1st, 4th,
// 7th, ...), painted before the ship. It goes once it is beyond x 700: from
// x 493 (where its beams leave it) at 710, and from 495 only after standing
// on 700.
TEST_F(BigShips, EscapeShipLeaving)
{
    const std::vector<int> expectedSteps = {-2, -1, -1, -1, 0, 0, 0,  1,  1,  1,  2,  2,  2,  3,
                                            3,  3,  4,  4,  4, 5, 5,  5,  6,  6,  6,  7,  7,  7,
                                            8,  8,  8,  9,  9, 9, 10, 10, 10, 11, 11, 11, 12, 12};
    std::vector<int> expectedFlames;
    for (int frame = 1; frame <= 42; frame += 3)
        expectedFlames.push_back(frame);
    for (int startX : {493, 495}) {
        SCOPED_TRACE(startX);
        ResetTables();
        Enemy& ship = PlaceEscapeShip(0, startX, 240);
        ship.phase = 6;
        ship.frame = 18;
        ship.work9 = 180;
        ship.work10 = -3;
        std::vector<int> steps;
        std::vector<int> flames;
        int lastX = ship.x;
        for (int frame = 1; frame <= 42; frame++) {
            const std::vector<DrawCall> calls = Frame();
            steps.push_back(ship.x - lastX);
            lastX = ship.x;
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls.back().picture, "180_029");
            EXPECT_EQ(calls.back().angle, Turn(180));
            if (calls.size() == 2) {
                const DrawCall& flame = calls[0];
                EXPECT_EQ(flame.op, DrawOp::DrawCircle);
                EXPECT_EQ(flame.x, ship.x - 80);
                EXPECT_EQ(flame.y, 255);
                EXPECT_EQ(flame.radius, 39);
                EXPECT_EQ(flame.color, MakeColor(250, 250, 10));
                EXPECT_EQ(flame.fill, 1);
                flames.push_back(frame);
            }
            EXPECT_EQ(ship.state, frame < 42 ? EnemyAlive : EnemyFree) << frame;
        }
        EXPECT_EQ(steps, expectedSteps);
        EXPECT_EQ(ship.x, startX + 217);
        EXPECT_EQ(flames, expectedFlames);
    }
}

// The flyby ship, 18 px a frame to the right, is removed in the frame it
// passes x 750 (drawn once more there); its flame comes on every third frame
// counted by its tick: from code 70 (x 350, tick 0) the frames 1, 4, 7, ...
// and freed in frame 23; placed with an old tick of 5 at x -300, the frames
// 2, 5, 8, ... and freed in frame 59. Always picture 180_030 half turned.
TEST_F(BigShips, FlybyShip)
{
    struct Case {
        bool byCode;
        int startX, firstFlame, freedFrame;
    };
    const Case cases[] = {{true, 350, 1, 23}, {false, -300, 2, 59}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startX);
        ResetTables();
        if (c.byCode) {
            ASSERT_TRUE(SpawnCode(70));
        } else {
            PlaceEnemy(enemies[0], -300, 100, 19, {FlybyShip, 9999999, DrawBigShip, 8, 8, 10},
                       {{180, Old, Old, 5, Old, Old, Old}});
        }
        const Enemy& ship = enemies[0];
        const int y = ship.y;
        std::vector<int> flames;
        for (int frame = 1; frame <= c.freedFrame; frame++) {
            const std::vector<DrawCall> calls = Frame();
            ASSERT_EQ(ship.x, c.startX + 18 * frame);
            ASSERT_EQ(ship.state, frame < c.freedFrame ? EnemyAlive : EnemyFree) << frame;
            ASSERT_FALSE(calls.empty());
            const DrawCall& picture = calls.back();
            EXPECT_EQ(picture.picture, "180_030");
            EXPECT_EQ(picture.angle, Turn(180));
            EXPECT_EQ(picture.x, ship.x);
            if (calls.size() == 2) {
                EXPECT_EQ(calls[0].op, DrawOp::DrawCircle);
                EXPECT_EQ(calls[0].x, ship.x - 80);
                EXPECT_EQ(calls[0].y, y + 15);
                EXPECT_EQ(calls[0].radius, 39);
                flames.push_back(frame);
            }
        }
        std::vector<int> expected;
        for (int frame = c.firstFlame; frame <= c.freedFrame; frame += 3)
            expected.push_back(frame);
        EXPECT_EQ(flames, expected);
        Frame();
        EXPECT_EQ(ship.x, c.startX + 18 * c.freedFrame); // gone: no step
    }
}

} // namespace
