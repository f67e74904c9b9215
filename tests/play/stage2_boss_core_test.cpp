#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "platform/platform.h"
#include "play/player/player.h"
#include "play/stage2_boss_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Stage2BossCore = Stage2BossTest;

// From x 800 the core flies in 2 px a frame for 136 frames, to x 528, its
// engine glowing under its picture in every third frame; then it opens one
// picture every second frame, to picture 9 in 20 frames, and stands still
// while it launches its first swoopers.
TEST_F(Stage2BossCore, ArrivesGlowingAndOpens)
{
    keepDraws = true;
    const std::vector<Stage2Frame> log = Run(ArrivalFrames);
    const std::vector<const Stage2Frame*> arrival = InPhase(log, Stage2Arrival);
    ASSERT_EQ(arrival.size(), 136u);
    for (int n = 1; n <= 136; n++) {
        const Stage2Frame& f = *arrival[n - 1];
        SCOPED_TRACE(n);
        EXPECT_EQ(f.core().x, 800 - 2 * n);
        EXPECT_EQ(f.core().y, 240);
        std::vector<std::string> painted; // the glow and the core's pictures
        for (const DrawCall& call : f.draws) {
            if (call.op == DrawOp::DrawCircle) {
                EXPECT_EQ(call.x, f.core().x + 70);
                EXPECT_EQ(call.y, 240);
                EXPECT_EQ(call.radius, 39);
                EXPECT_EQ(call.color, MakeColor(250, 250, 10));
                EXPECT_EQ(call.fill, 1);
                painted.push_back("glow");
            } else if (call.picture.rfind("150_", 0) == 0) {
                painted.push_back(call.picture);
            }
        }
        std::vector<std::string> expected;
        if (n % 3 == 1)
            expected.push_back("glow");
        expected.push_back("150_044");
        EXPECT_EQ(painted, expected);
    }
    EXPECT_EQ(arrival.back()->core().x, 528);
    EXPECT_EQ(arrival.back()->core().phase, Stage2Opening);

    const std::vector<const Stage2Frame*> opening = InPhase(log, Stage2Opening);
    ASSERT_EQ(opening.size(), 20u);
    for (int n = 1; n <= 20; n++) {
        const Stage2Frame& f = *opening[n - 1];
        SCOPED_TRACE(n);
        const int picture = std::min(n / 2, 9);
        EXPECT_EQ(f.core().frame, picture);
        EXPECT_EQ(f.core().x, 528);
        int drawn = 0;
        for (const DrawCall& call : f.draws) {
            if (call.picture.rfind("150_", 0) != 0)
                continue;
            drawn++;
            EXPECT_EQ(call.picture, PictureName(150, 44 + picture));
            EXPECT_EQ(call.x, 528);
            EXPECT_EQ(call.y, 240);
            EXPECT_FLOAT_EQ(call.scale, 1.18f);
            EXPECT_EQ(call.angle, 0.0);
            EXPECT_EQ(call.op, DrawOp::DrawRotaGraph);
        }
        EXPECT_EQ(drawn, 1);
        EXPECT_EQ(std::count_if(f.draws.begin(), f.draws.end(),
                                [](const DrawCall& c) { return c.op == DrawOp::DrawCircle; }),
                  0);
    }
    for (const Stage2Frame* f : InPhase(log, Stage2FirstLaunches)) {
        EXPECT_EQ(f->core().x, 528);
        EXPECT_EQ(f->core().y, 240);
        EXPECT_EQ(f->core().frame, 9);
    }
}

// Phases 2 to 11 last their fixed frame counts; phases 4 to 11 make a cycle of
// 1083 frames that starts again with phase 4, set in the core and both pods.
// The beam sound comes with the last frame of each beam preview.
TEST_F(Stage2BossCore, PhasesLastTheirCountsAndTheCycleRepeats)
{
    const std::vector<Stage2Frame> log = Run(ArrivalFrames + 3 * CycleFrames + 1);
    const int lengths[] = {136, 20, 71, 96, 86, 31, 151, 251, 31, 251, 31, 251};
    for (int phase = 0; phase < 12; phase++) {
        for (int run = 0; run < (phase < 4 ? 1 : 3); run++) {
            SCOPED_TRACE(testing::Message() << "phase " << phase << " run " << run);
            const std::vector<const Stage2Frame*> frames = InPhase(log, phase, run);
            ASSERT_EQ(static_cast<int>(frames.size()), lengths[phase]);
            if (phase >= Stage2FirstLaunches) {
                for (size_t i = 0; i + 1 < frames.size(); i++)
                    EXPECT_EQ(frames[i]->core().work13, static_cast<int>(i) + 1);
                EXPECT_EQ(frames.back()->core().work13, 0);
            }
            const int next = phase == Stage2DriftRight ? Stage2PodsOpen : phase + 1;
            EXPECT_EQ(frames.back()->core().phase, next);
            EXPECT_EQ(frames.back()->upper().phase, next);
            EXPECT_EQ(frames.back()->lower().phase, next);
        }
    }
    EXPECT_EQ(InPhase(log, Stage2PodsOpen, 1).front()->frame -
                  InPhase(log, Stage2PodsOpen, 0).front()->frame,
              CycleFrames);
    EXPECT_EQ(InPhase(log, Stage2PodsOpen, 0).front()->frame, ArrivalFrames + 1);

    std::vector<int> beamSounds, previewEnds;
    for (const Stage2Frame& f : log) {
        if (f.sound == SoundEnemyBeam)
            beamSounds.push_back(f.frame);
    }
    for (int run = 0; run < 3; run++)
        previewEnds.push_back(InPhase(log, Stage2BeamPreview, run).back()->frame);
    EXPECT_EQ(beamSounds, previewEnds);
}

// The oval: up until above y 170, a half circle left, down until below y 360,
// a half circle right, 2 px a frame and 2 degrees a frame. The angle is held
// at 180 for the frame it passes it (straight down, plus the drift right), and
// stands at 360 for one frame, read as 0 degrees: 2 px straight up.
TEST_F(Stage2BossCore, PatrolsTheOval)
{
    const std::vector<Stage2Frame> log = Run(ArrivalFrames + 5 * CycleFrames);
    const std::vector<const Stage2Frame*> spread = InPhase(log, Stage2Spread);
    // The oval starts with the spread: the first step climbs from (528, 240).
    EXPECT_EQ(spread.front()->core().x, 528);
    EXPECT_EQ(spread.front()->core().y, 238);

    std::vector<int> parts;
    int at360 = 0, held180 = 0, laps = 0;
    int minX = 9999, maxX = -9999, minY = 9999, maxY = -9999;
    const size_t first = spread.front() - log.data();
    for (size_t i = first; i < log.size(); i++) {
        const Enemy& now = log[i].core();
        const Enemy& before = log[i - 1].core();
        SCOPED_TRACE(log[i].frame);
        minX = std::min(minX, now.x);
        maxX = std::max(maxX, now.x);
        minY = std::min(minY, now.y);
        maxY = std::max(maxY, now.y);
        if (parts.empty() || parts.back() != now.work14)
            parts.push_back(now.work14);
        switch (before.work14) {
        case 0:
            EXPECT_EQ(now.x, before.x);
            EXPECT_EQ(now.y, before.y - 2);
            EXPECT_EQ(now.work14, before.y < 170 ? 1 : 0);
            break;
        case 1:
            if (now.work14 == 2) {
                held180++;
                EXPECT_EQ(before.work12, 180);
                EXPECT_EQ(now.work12, 180);
                EXPECT_EQ(now.x, before.x + (before.x < 570 ? 1 : 0));
                EXPECT_EQ(now.y, before.y + 2);
            } else {
                EXPECT_EQ(now.work12, before.work12 + 2);
            }
            break;
        case 2:
            EXPECT_EQ(now.x, before.x);
            EXPECT_EQ(now.y, before.y + 2);
            EXPECT_EQ(now.work14, before.y > 360 ? 3 : 2);
            break;
        case 3:
            if (now.work12 == 360) {
                at360++;
                EXPECT_EQ(now.x, before.x);
                EXPECT_EQ(now.y, before.y - 2);
                EXPECT_EQ(now.work14, 3);
            } else if (before.work12 == 360) {
                laps++;
                EXPECT_EQ(now.work12, 0);
                EXPECT_EQ(now.work14, 0);
                EXPECT_EQ(now.x, before.x);
                EXPECT_EQ(now.y, before.y - 2);
            } else {
                EXPECT_EQ(now.work12, before.work12 + 2);
                EXPECT_EQ(now.work14, 3);
            }
            break;
        }
    }
    // One of each frame per lap (the run may end inside a lap); the parts
    // follow each other in order.
    ASSERT_GE(laps, 10);
    EXPECT_GE(at360, laps);
    EXPECT_LE(at360, laps + 1);
    EXPECT_GE(held180, laps);
    EXPECT_LE(held180, laps + 1);
    for (size_t i = 0; i < parts.size(); i++)
        EXPECT_EQ(parts[i], static_cast<int>(i % 4));
    // The truncated steps make the oval wander, but only within these lines.
    EXPECT_EQ(minX, 469);
    EXPECT_EQ(maxX, 574);
    EXPECT_EQ(minY, 93);
    EXPECT_EQ(maxY, 393);
}

// The first lap from the spread: where each part of the oval begins.
TEST_F(Stage2BossCore, FirstLapOfTheOval)
{
    const std::vector<Stage2Frame> log = Run(ArrivalFrames + 400);
    struct Turn {
        int frame, part, x, y;
    };
    std::vector<Turn> turns;
    for (size_t i = 1; i < log.size(); i++) {
        if (log[i].core().work14 != log[i - 1].core().work14)
            turns.push_back({log[i].frame, log[i].core().work14, log[i].core().x, log[i].core().y});
    }
    ASSERT_GE(turns.size(), 4u);
    const Turn expected[] = {
        {264, 1, 528, 166}, {355, 2, 471, 127}, {473, 3, 471, 363}, {564, 0, 533, 316}};
    for (int t = 0; t < 4; t++) {
        SCOPED_TRACE(t);
        EXPECT_EQ(turns[t].frame, expected[t].frame);
        EXPECT_EQ(turns[t].part, expected[t].part);
        EXPECT_EQ(turns[t].x, expected[t].x);
        EXPECT_EQ(turns[t].y, expected[t].y);
    }
}

// Swoopers leave 45 px ahead of the core every 21 frames of the launching
// phases 2, 3, 7 and 11; the timer carries over between them, and the
// vertical speeds run -2, -1, 0, 1, 2, 3, -3 round and round.
TEST_F(Stage2BossCore, SwoopersInOrder)
{
    const std::vector<Stage2Frame> log = Run(ArrivalFrames + 2 * CycleFrames);
    struct Launching {
        int phase, run, firstFrame, count;
    };
    const Launching launching[] = {
        {Stage2FirstLaunches, 0, 21, 3}, {Stage2Spread, 0, 13, 4},    {Stage2DriftLeft, 0, 1, 12},
        {Stage2DriftRight, 0, 2, 12},    {Stage2DriftLeft, 1, 3, 12}, {Stage2DriftRight, 1, 4, 12},
    };
    int launches = 0;
    for (const Launching& l : launching) {
        SCOPED_TRACE(testing::Message() << "phase " << l.phase << " run " << l.run);
        const std::vector<const Stage2Frame*> frames = InPhase(log, l.phase, l.run);
        const auto launchFrames =
            Where(frames, [](const Stage2Frame& f) { return !f.swoopers.empty(); });
        for (const auto& [place, f] : launchFrames) {
            ASSERT_EQ(f->swoopers.size(), 1u);
            const Enemy& s = f->swoopers[0];
            const int speeds[] = {-2, -1, 0, 1, 2, 3, -3};
            const int speed = speeds[launches % 7];
            EXPECT_EQ(f->core().work11, (launches + 1) % 7);
            launches++;
            EXPECT_EQ(f->sound, SoundSwooperLaunch);
            // work14, work15 and the explosion time kept from the slot's last occupant.
            ExpectLaunched(s, {BossSwooper, 6, DrawSwooper, 20, 10, 10},
                           {0, 0, 0, -10, speed, Old, Old});
            EXPECT_EQ(s.x, f->core().x + 45);
            EXPECT_EQ(s.y, f->core().y);
        }
        std::vector<int> expected;
        for (int n = 0; n < l.count; n++)
            expected.push_back(l.firstFrame + 21 * n);
        EXPECT_EQ(Places(launchFrames), expected);
    }
    // No other phase launches.
    int all = 0;
    for (const Stage2Frame& f : log)
        all += static_cast<int>(f.swoopers.size());
    EXPECT_EQ(all, launches);
}

// With every enemy slot taken a launch makes no swooper, but its sound and
// the counter still go on: the next swooper gets the next speed.
TEST_F(Stage2BossCore, LaunchIntoAFullTableStillSoundsAndCounts)
{
    std::vector<Stage2Frame> log = Run(136 + 20 + 20);
    for (int slot = 3; slot < EnemyCount; slot++) {
        enemies[slot].state = EnemyAlive;
        enemies[slot].type = 42; // stands still
    }
    Stage2Frame full = RunFrame(177);
    EXPECT_EQ(full.sound, SoundSwooperLaunch);
    EXPECT_EQ(full.core().work11, 1);
    for (int slot = 3; slot < EnemyCount; slot++)
        EXPECT_EQ(enemies[slot].type, 42);
    enemies[40].state = EnemyFree;
    for (int frame = 178; frame <= 198; frame++)
        log.push_back(RunFrame(frame));
    ASSERT_EQ(log.back().swoopers.size(), 1u);
    EXPECT_EQ(log.back().swoopers[0].work13, -1);
}

// The core's fans come on its 60th and 240th frame of phase 9: five bullets
// from its centre on headings 30 to 150, centred on straight left. A fan that
// finds no bullet slot is silent; one that finds some asks for its sound.
TEST_F(Stage2BossCore, FansCentredOnStraightLeft)
{
    const std::vector<Stage2Frame> log = Run(ArrivalFrames + 2 * CycleFrames);
    for (int run = 0; run < 2; run++) {
        const std::vector<const Stage2Frame*> frames = InPhase(log, Stage2Fans, run);
        const auto fans = Firing(frames, Stage2CoreSlot);
        for (const auto& [place, f] : fans) {
            EXPECT_EQ(f->sound, SoundFan);
            std::vector<BulletSeen> expected;
            for (int heading : {30, 60, 90, 120, 150})
                expected.push_back(
                    {BulletFan, f->core().x, f->core().y, 3, 3, 0, heading, Old, Old});
            EXPECT_EQ(Seens(f->bullets[Stage2CoreSlot]), expected);
        }
        EXPECT_EQ(Places(fans), (std::vector<int>{60, 240}));
    }
    // No other phase of the core fires.
    for (const Stage2Frame& f : log) {
        if (f.corePhase() != Stage2Fans) {
            EXPECT_TRUE(f.bullets[Stage2CoreSlot].empty()) << f.frame;
        }
    }

    // The same fan against a full table, then with two slots free.
    for (int freeSlots : {0, 2}) {
        SCOPED_TRACE(freeSlots);
        ResetTables();
        FillBullets();
        for (int i = 0; i < freeSlots; i++)
            enemyBullets[10 + 40 * i].active = 0;
        gameState.soundRequest = 0;
        FireStage2Fan(500, 200, 0);
        EXPECT_EQ(gameState.soundRequest, freeSlots ? SoundFan : 0);
        EXPECT_EQ(LiveBullets(), EnemyBulletCount);
        if (freeSlots) {
            EXPECT_EQ(enemyBullets[10].heading, 30);
            EXPECT_EQ(enemyBullets[50].heading, 60);
        }
    }
}

// Killed by a shot in mid-fight, the core explodes for 90 frames, takes its
// pods along (the lower one, in the slot above it, from the same frame) and
// lets the escape ship out where it stood; nothing of the boss runs after.
TEST_F(Stage2BossCore, DeathTakesThePodsAndLetsTheEscapeShipOut)
{
    enemySteps[EscapeShip] = nullptr; // stands where it was launched
    std::vector<Stage2Frame> log = Run(ArrivalFrames + 300);
    ASSERT_EQ(log.back().corePhase(), Stage2DriftLeft);
    for (int slot = 3; slot < 6; slot++) { // swoopers still flying
        enemies[slot].state = EnemyAlive;
        enemies[slot].type = 42;
        enemies[slot].x = enemies[slot].y = 0;
    }
    const Enemy before = enemies[Stage2CoreSlot];
    gameState.lives = 2;
    player.x = 100;
    player.y = 240;
    player.invincibleTime = 50;
    enemies[Stage2CoreSlot].hp = 4;
    PlayerShot& shot = playerShots[0];
    shot.active = 1;
    shot.kind = 0;
    shot.halfW = shot.halfH = 5;
    shot.damage = 4;
    shot.x = before.x;
    shot.y = before.y;
    const int score = gameState.score;

    const Stage2Frame death = RunFrame(log.back().frame + 1);
    EXPECT_EQ(death.core().state, EnemyExploding);
    EXPECT_EQ(death.upper().state, EnemyExploding);
    EXPECT_EQ(death.lower().state, EnemyExploding);
    EXPECT_EQ(death.upper().frame, 0); // from the next frame
    EXPECT_EQ(death.lower().frame, 1); // this frame
    EXPECT_EQ(death.sound, SoundKillBoss);
    EXPECT_EQ(gameState.score, score + 4 + 1500);
    const Enemy& ship = enemies[6];
    EXPECT_EQ(ship.state, EnemyAlive);
    EXPECT_EQ(ship.type, EscapeShip);
    // Where the core died, after this frame's step of the oval.
    EXPECT_NE(std::make_pair(death.core().x, death.core().y), std::make_pair(before.x, before.y));
    EXPECT_EQ(ship.x, death.core().x);
    EXPECT_EQ(ship.y, death.core().y);

    std::vector<int> freed(3, 0);
    for (int frame = 1; frame <= 95; frame++) {
        const Stage2Frame f = RunFrame(death.frame + frame);
        EXPECT_EQ(f.ran[0], -1);
        EXPECT_EQ(f.ran[1], -1);
        EXPECT_EQ(f.ran[2], -1);
        EXPECT_TRUE(f.swoopers.empty());
        EXPECT_NE(f.sound, SoundSwooperLaunch);
        for (int slot = 0; slot < 3; slot++) {
            if (freed[slot] == 0 && f.slots[slot].state == EnemyFree)
                freed[slot] = frame;
        }
    }
    // 30-frame explosions for the pods, 90 for the core; each slot is freed on
    // its turn after the last picture.
    EXPECT_EQ(freed, (std::vector<int>{31, 91, 30}));
}

} // namespace
