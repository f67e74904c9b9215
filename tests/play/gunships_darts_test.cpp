#include "common/effects.h"
#include "common/enemy_sets.h"
#include "play/enemy_family_fixture.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using GunshipsDarts = EnemyFamilyTest;

// ---- gunships -------------------------------------------------------------------

// Codes 17 and 18: each gunship brakes to a halt at its own height, fires its one
// volley from there (a dart and a weaving pair) and shifts 2 px right in the
// same frame, asks for the volley sound, closes, and leaves the way it came,
// 1 px a frame at once and 1 px faster every five frames.
TEST_F(GunshipsDarts, GunshipsHaltFireAndLeave)
{
    struct Member {
        int x, haltY, volleyFrame, freedFrame;
    };
    struct Case {
        int code;
        Member members[4];
    };
    const Case cases[] = {
        {17, {{330, 22, 43, 120}, {410, 180, 61, 127}, {490, 397, 79, 123}, {570, 243, 88, 148}}},
        {18, {{490, 438, 43, 118}, {330, 300, 61, 125}, {570, 83, 79, 121}, {410, 237, 88, 147}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ResetTables();
        ASSERT_TRUE(SpawnCode(c.code));
        std::vector<int> volleys, sounds;
        Frames(160, [&](int frame) {
            if (gameState.soundRequest != 0) {
                EXPECT_EQ(gameState.soundRequest, SoundVolley);
                sounds.push_back(frame);
            }
            for (int j = 0; j < 4; j++) {
                const Enemy& gunship = enemies[j];
                const Member& m = c.members[j];
                if (frame >= m.freedFrame)
                    continue;
                EXPECT_EQ(gunship.state, EnemyAlive) << frame;
                if (frame == m.volleyFrame - 1) {
                    EXPECT_EQ(gunship.y, m.haltY);
                    EXPECT_EQ(gunship.x, m.x);
                }
                if (frame != m.volleyFrame)
                    continue;
                SCOPED_TRACE(j);
                volleys.push_back(frame);
                EXPECT_EQ(gunship.x, m.x + 2);
                EXPECT_EQ(gunship.y, m.haltY);
                const std::vector<BulletSeen> bullets = BulletsSeen();
                ASSERT_EQ(bullets.size(), 3u * volleys.size());
                const std::vector<BulletSeen> volley(bullets.end() - 3, bullets.end());
                EXPECT_EQ(volley, (std::vector<BulletSeen>{
                                      {BulletDartLeft, m.x, m.haltY, 15, 12, 0, Old, Old, 0},
                                      {BulletZigzagLeft, m.x, m.haltY, 5, 5, 0, Old, 0, Old},
                                      {BulletZigzagLeft, m.x, m.haltY, 5, 5, 0, Old, 6, Old}}));
            }
            for (int j = 0; j < 4; j++) {
                if (frame >= c.members[j].freedFrame) {
                    EXPECT_EQ(enemies[j].state, EnemyFree) << j;
                }
            }
        });
        EXPECT_EQ(volleys, (std::vector<int>{43, 61, 79, 88}));
        EXPECT_EQ(sounds, volleys);
        EXPECT_EQ(LiveBullets(), 12);
    }
}

// The leaving speed: 0 in the first frame after closing, then 1 px for five
// frames, 2 px for five, ...
TEST_F(GunshipsDarts, GunshipLeavingSpeed)
{
    ASSERT_TRUE(SpawnCode(17));
    const Enemy& gunship = enemies[0]; // fires in frame 43 at y 22, closed in frame 48
    std::vector<int> steps;
    int lastY = 0;
    Frames(65, [&](int frame) {
        if (frame > 48)
            steps.push_back(gunship.y - lastY);
        lastY = gunship.y;
    });
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4}));
}

// The pictures around the volley: the open picture 14, closing 13..10, then
// closed (0) and the flight loop again from 1; never turned.
TEST_F(GunshipsDarts, GunshipPictures)
{
    ASSERT_TRUE(SpawnCode(18));
    for (int slot = 1; slot < EnemyCount; slot++)
        enemies[slot].state = EnemyFree;
    std::vector<std::string> pictures;
    for (int frame = 1; frame <= 50; frame++) {
        const std::vector<DrawCall> calls = Frame();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_DOUBLE_EQ(calls[0].angle, 0.0);
        EXPECT_EQ(calls[0].x, enemies[0].x);
        EXPECT_EQ(calls[0].y, enemies[0].y);
        if (frame == 1 || frame == 2 || frame >= 41)
            pictures.push_back(calls[0].picture);
    }
    // Frames 1, 2 and 41..50: the loop, then opened, the volley in frame 43.
    EXPECT_EQ(pictures, (std::vector<std::string>{"80_009", "80_010", "80_022", "80_022", "80_022",
                                                  "80_021", "80_020", "80_019", "80_018", "80_008",
                                                  "80_009", "80_010"}));
}

// The volley sound stands when no bullet slot is free, and the gunship goes on
// as if it had fired.
TEST_F(GunshipsDarts, GunshipVolleyWithoutBulletSlots)
{
    ASSERT_TRUE(SpawnCode(17));
    FillBullets();
    for (int frame = 1; frame <= 42; frame++)
        Frame();
    Frame();
    EXPECT_EQ(gameState.soundRequest, SoundVolley);
    EXPECT_EQ(enemies[0].phase, 4);
    EXPECT_EQ(enemies[0].x, 332);
}

// ---- carrier ----------------------------------------------------------------------

std::string Event(int frame, const std::string& what)
{
    return std::to_string(frame) + " " + what;
}

// Code 21: both carriers halt at x 488 after 52 frames, open by frame 72,
// launch two darts (one each) at frames 92, 112, ..., 192, fire their big shots
// at 253, 273 and 293, are closed at 362 and leave past x 740 at 414.
TEST_F(GunshipsDarts, CarrierTimeline)
{
    ASSERT_TRUE(SpawnCode(21));
    player.x = 100;
    player.y = 240;
    std::vector<std::string> events;
    int phase = 0;
    int bullets = 0;
    std::vector<bool> wasDart(EnemyCount, false);
    Frames(420, [&](int frame) {
        const Enemy& carrier = enemies[0];
        if (gameState.soundRequest != 0)
            events.push_back(Event(frame, "sound " + std::to_string(gameState.soundRequest)));
        if (carrier.phase != phase && carrier.state == EnemyAlive)
            events.push_back(Event(frame, "phase " + std::to_string(carrier.phase)));
        phase = carrier.phase;
        int launched = 0;
        for (int slot = 0; slot < EnemyCount; slot++) {
            const bool dart =
                enemies[slot].state == EnemyAlive && enemies[slot].type == CarrierDart;
            launched += dart && !wasDart[slot];
            wasDart[slot] = dart;
        }
        if (launched != 0)
            events.push_back(Event(frame, "darts " + std::to_string(launched)));
        if (LiveBullets() != bullets)
            events.push_back(Event(frame, "big shots " + std::to_string(LiveBullets() - bullets)));
        bullets = LiveBullets();
        if (frame == 52) {
            for (int j = 0; j < 2; j++) {
                EXPECT_EQ(enemies[j].x, 488);
                EXPECT_EQ(enemies[j].y, j == 0 ? 122 : 358);
            }
        }
        if (frame == 72) {
            EXPECT_EQ(carrier.frame, 9);
        }
        if (frame == 414 || frame == 413) {
            for (int j = 0; j < 2; j++) {
                EXPECT_EQ(enemies[j].state, frame == 414 ? EnemyFree : EnemyAlive);
            }
        }
    });
    std::vector<std::string> expected = {Event(52, "phase 1"), Event(72, "phase 2")};
    for (int frame = 92; frame <= 192; frame += 20) {
        expected.push_back(Event(frame, "sound 16"));
        expected.push_back(Event(frame, "darts 2"));
    }
    expected.push_back(Event(213, "phase 3"));
    for (int frame = 253; frame <= 293; frame += 20) {
        expected.push_back(Event(frame, "sound 14"));
        expected.push_back(Event(frame, "big shots 2"));
    }
    expected.push_back(Event(334, "phase 4"));
    expected.push_back(Event(362, "phase 5"));
    EXPECT_EQ(events, expected);
}

// Puts a carrier into `slot` in the given phase with its timer one frame short.
Enemy& CarrierAt(int slot, int phase, int timer, int x = 400, int y = 240)
{
    Enemy& carrier = EnemyFamilyTest::PlaceAlive(slot, Carrier, DrawCarrier, x, y, 9, phase);
    carrier.work10 = timer;
    return carrier;
}

// A dart gets its words from the carrier: the heading aimed now (wrapped), the
// picture turn of the carrier's facing now; the words its launch does not name
// keep the slot's old values. One launched into a higher slot than the carrier
// moves, is drawn and leaves its first puff in the launch frame; one in a lower
// slot starts in the next frame.
TEST_F(GunshipsDarts, DartLaunch)
{
    struct Case {
        int carrierSlot, playerX;
        int facing, aim, heading;
        int dartSlot, movedX, movedY;
    };
    const Case cases[] = {
        {0, 100, 359, 89, 89, 1, 388, 239},   // ship level to the left
        {5, 100, 359, 89, 89, 0, 388, 239},   // the dart lands below the carrier
        {0, 700, 180, -90, 269, 1, 411, 240}, // ship to the right: the dart flies right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "carrier in " << c.carrierSlot << ", ship at " << c.playerX);
        ResetTables();
        player.x = c.playerX;
        Enemy& carrier = CarrierAt(c.carrierSlot, 2, 19);
        const std::vector<DrawCall> launch = Frame();
        EXPECT_EQ(gameState.soundRequest, SoundLaunch);
        EXPECT_EQ(carrier.work14, c.facing);
        EXPECT_EQ(carrier.work13, c.aim);
        const Enemy& dart = enemies[c.dartSlot];
        EXPECT_EQ(dart.state, EnemyAlive);
        EXPECT_EQ(dart.type, CarrierDart);
        EXPECT_EQ(dart.work9, c.facing);
        const bool movedAtOnce = c.dartSlot > c.carrierSlot;
        EXPECT_EQ(dart.work10, movedAtOnce ? 1 : 0); // its picture tick
        EXPECT_EQ(dart.work11, c.heading);
        EXPECT_EQ(dart.work12, 0);
        EXPECT_EQ(dart.work13, 0);
        EXPECT_EQ(dart.work14, Old);
        EXPECT_EQ(dart.work15, Old);
        EXPECT_EQ(std::memcmp(&dart.explodeTime, &Old, sizeof Old), 0);
        EXPECT_EQ(dart.phase, 0);
        EXPECT_EQ(dart.frame, 0);
        EXPECT_EQ(dart.hp, 2);
        EXPECT_EQ(dart.drawClass, DrawDart);
        EXPECT_EQ(dart.halfW, 20);
        EXPECT_EQ(dart.halfH, 20);
        EXPECT_EQ(dart.killScore, 10);
        EXPECT_EQ(dart.lockPending, 0);
        EXPECT_EQ(dart.lockAge, 0);

        EXPECT_EQ(launch.size(), movedAtOnce ? 2u : 1u);
        EXPECT_EQ(effects[0].active, movedAtOnce ? 1 : 0);
        if (!movedAtOnce) {
            EXPECT_EQ(dart.x, 400);
            EXPECT_EQ(dart.y, 240);
            Frame();
        }
        EXPECT_EQ(dart.x, c.movedX);
        EXPECT_EQ(dart.y, c.movedY);
        const Effect& puff = effects[0];
        EXPECT_EQ(puff.active, 1);
        EXPECT_EQ(puff.kind, PuffBurst);
        EXPECT_EQ(puff.x, c.movedX);
        EXPECT_EQ(puff.y, c.movedY);
        EXPECT_EQ(puff.frame, 0);
        EXPECT_EQ(puff.life, 35);
        EXPECT_EQ(puff.dx, 0);
        EXPECT_EQ(puff.dy, 0);
    }
}

// A dart never steers: it keeps its launch heading and picture turn wherever the
// ship goes. At heading 89 each frame's step is 11.998 px left and 0.209 px up,
// which the truncation makes 12 and 1, and 11 px left of x 0, where it rounds
// the other way. A new picture every second frame (0..8), a puff every frame,
// also in frame 37, when it passes x -30 and is freed.
TEST_F(GunshipsDarts, DartFliesStraight)
{
    player.x = 100;
    Enemy& carrier = CarrierAt(0, 2, 19);
    Frame();
    carrier.state = EnemyFree; // no more darts
    const Enemy& dart = enemies[1];
    ASSERT_EQ(dart.type, CarrierDart);
    player.x = 600;
    player.y = 50;
    int frame = 1;
    while (dart.state == EnemyAlive) {
        frame++;
        const std::vector<DrawCall> calls = Frame();
        SCOPED_TRACE(frame);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].picture, PictureName(60, 1 + (frame / 2) % 9));
        EXPECT_DOUBLE_EQ(calls[0].angle, Turn(360 - 359));
        EXPECT_EQ(calls[0].x, dart.x);
        EXPECT_EQ(dart.x, frame <= 33 ? 400 - 12 * frame : 4 - 11 * (frame - 33));
        EXPECT_EQ(dart.y, 240 - frame);
        EXPECT_EQ(effects[frame - 1].active, 1);
        EXPECT_EQ(effects[frame - 1].x, dart.x);
        EXPECT_EQ(effects[frame - 1].y, dart.y);
    }
    EXPECT_EQ(frame, 37);
    EXPECT_EQ(effects[37].active, 0);
}

// Each side's bound frees the dart in the frame it passes it, not at it.
TEST_F(GunshipsDarts, DartBounds)
{
    struct Case {
        int heading, x, y;
        bool freed;
    };
    const Case cases[] = {
        {90, -17, 240, false},  {90, -19, 240, true},  // left: -30 stays
        {0, 320, -18, false},   {0, 320, -19, true},   // top
        {270, 658, 240, false}, {270, 659, 240, true}, // right: 670 stays
        {180, 320, 498, false}, {180, 320, 499, true}, // bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " from " << c.x << "," << c.y);
        ResetTables();
        Enemy& dart = enemies[7];
        dart.state = EnemyAlive;
        dart.type = CarrierDart;
        dart.x = c.x;
        dart.y = c.y;
        dart.work10 = 0;
        dart.work11 = c.heading;
        Frame();
        EXPECT_EQ(dart.state, c.freed ? EnemyFree : EnemyAlive);
        EXPECT_EQ(effects[0].active, 1);
        EXPECT_EQ(effects[0].x, dart.x);
        EXPECT_EQ(effects[0].y, dart.y);
    }
}

// The big shots aim through work13, unwrapped, while work14 keeps the facing
// the picture turns by, recomputed each frame: 180 degrees from the aim.
TEST_F(GunshipsDarts, CarrierBigShot)
{
    struct Case {
        int playerX, playerY;
        int facing, aim, heading;
    };
    const Case cases[] = {
        {600, 240, 180, -90, 269}, // ship to the right
        {400, 400, 90, 179, 179},  // below
        {400, 100, 270, 0, 0},     // above
        {100, 240, 359, 89, 89},   // to the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerX << "," << c.playerY);
        ResetTables();
        player.x = c.playerX;
        player.y = c.playerY;
        Enemy& carrier = CarrierAt(3, 3, 39);
        const std::vector<DrawCall> calls = Frame();
        EXPECT_EQ(gameState.soundRequest, SoundVolley);
        EXPECT_EQ(carrier.work13, c.aim);
        EXPECT_EQ(carrier.work14, c.facing);
        EXPECT_EQ(BulletsSeen(),
                  (std::vector<BulletSeen>{{BulletBig, 400, 240, 10, 10, 0, c.heading, Old, Old}}));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].picture, "180_010");
        EXPECT_DOUBLE_EQ(calls[0].angle, Turn(360 - c.facing));
    }
}

// Launch and big-shot sounds stand when no slot is free; the timers go on.
TEST_F(GunshipsDarts, CarrierSoundsWithoutSlots)
{
    for (Enemy& enemy : enemies) {
        enemy.state = EnemyAlive;
        enemy.type = 42; // stands still, draws nothing
    }
    Enemy& carrier = CarrierAt(10, 2, 19);
    Frame();
    EXPECT_EQ(gameState.soundRequest, SoundLaunch);
    EXPECT_EQ(carrier.work10, 20);
    EXPECT_EQ(LiveEnemies(CarrierDart), 0);

    FillBullets();
    CarrierAt(10, 3, 39);
    Frame();
    EXPECT_EQ(gameState.soundRequest, SoundVolley);
    EXPECT_EQ(carrier.work10, 40);
}

// Closing starts at once (the timer still holds 121) and takes a picture back
// every third frame; leaving, the carrier first creeps 1 px left for four
// frames and stands for four before it backs off to the right.
TEST_F(GunshipsDarts, CarrierClosesAndBacksOff)
{
    Enemy& carrier = CarrierAt(0, 3, 120, 488, 122);
    carrier.work9 = -1;
    std::vector<int> pictures, xs;
    for (int frame = 1; frame <= 40; frame++) {
        const std::vector<DrawCall> calls = Frame();
        if (frame == 1) {
            EXPECT_EQ(carrier.phase, 4);
        }
        pictures.push_back(std::stoi(calls[0].picture.substr(4)) - 1);
        xs.push_back(carrier.x);
    }
    EXPECT_EQ(std::vector<int>(pictures.begin(), pictures.begin() + 30),
              (std::vector<int>{9, 8, 8, 8, 7, 7, 7, 6, 6, 6, 5, 5, 5, 4, 4,
                                4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0}));
    // Closed in frame 29 (the 28th frame of closing), then leaving.
    EXPECT_EQ(std::vector<int>(xs.begin() + 28, xs.end()),
              (std::vector<int>{488, 487, 486, 485, 484, 484, 484, 484, 484, 485, 486, 487}));
}

} // namespace
