#include "play/player/player.h"
#include "play/stage1_boss_fixture.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using Stage1BossCore = Stage1BossTest;

constexpr int EntryFrames = 231;
constexpr int CycleFrames = 1938;

// Each phase's length and where it leaves the core, in two cycles: nothing
// random steers the core, so the second cycle is the first again.
TEST_F(Stage1BossCore, PhaseTimingsAndPositions)
{
    const std::vector<BossFrame> log = Run(EntryFrames + 2 * CycleFrames);
    struct Case {
        int phase;
        int frames;
        int endX, endY; // after the phase's last step
    };
    const Case entry{0, 231, 580, 240};
    // The dive ends once y passes 400, the climb below 100, the return past
    // x 580; the charge crosses 336 px from x 440.
    const Case cycle[] = {
        {1, 36, 580, 240},  {2, 181, 580, 240},  {3, 106, 580, 240},  {4, 47, 580, 146},
        {5, 36, 580, 88},   {6, 181, 580, 361},  {7, 251, 580, 119},  {8, 91, 580, 301},
        {9, 121, 459, 309}, {10, 101, 440, 107}, {11, 112, 104, 107}, {12, 147, 156, 401},
        {13, 151, 208, 99}, {14, 62, 394, 99},   {15, 94, 580, 99},   {16, 221, 580, 240},
    };
    auto check = [&](const Case& c, int round) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " cycle " << round);
        const std::vector<const BossFrame*> frames = InPhase(log, c.phase, round);
        ASSERT_EQ(static_cast<int>(frames.size()), c.frames);
        EXPECT_EQ(frames.back()->core.x, c.endX);
        EXPECT_EQ(frames.back()->core.y, c.endY);
        EXPECT_EQ(frames.front()->frame, frames.back()->frame - c.frames + 1);
    };
    check(entry, 0);
    for (int round = 0; round < 2; round++) {
        for (const Case& c : cycle)
            check(c, round);
    }
    EXPECT_EQ(InPhase(log, 1, 1).front()->frame, EntryFrames + CycleFrames + 1);
    EXPECT_EQ(log.back().core.phase, 1);

    // While it bobs the core stays within y 69..411.
    int top = 480, bottom = 0;
    for (int phase = 5; phase <= 10; phase++) {
        for (const BossFrame* frame : InPhase(log, phase)) {
            top = std::min(top, frame->core.y);
            bottom = std::max(bottom, frame->core.y);
        }
    }
    EXPECT_EQ(top, 69);
    EXPECT_EQ(bottom, 411);
}

// The entry: 2 px a frame to x 580, the first volley on the step that reaches
// x 582 (the 89th), the second on the 181st.
TEST_F(Stage1BossCore, EntrySlidesInAndFiresTwice)
{
    const std::vector<BossFrame> log = Run(EntryFrames);
    EXPECT_EQ(log[0].core.x, 758);
    EXPECT_EQ(log[88].core.x, 582);
    EXPECT_EQ(log[89].core.x, 580);
    std::vector<int> volleys;
    for (const BossFrame& frame : log) {
        if (frame.sound == SoundVolley)
            volleys.push_back(frame.frame);
    }
    EXPECT_EQ(volleys, (std::vector<int>{89, 181}));
}

// Every volley of a cycle, by the core's phase and counted timer, each a dart
// and two zigzags in opposite swing, 50 px ahead of the core and 10 above.
TEST_F(Stage1BossCore, VolleysAndTheirBullets)
{
    const std::vector<BossFrame> log = Run(EntryFrames + CycleFrames);
    std::vector<std::pair<int, int>> volleys;
    for (const BossFrame& frame : log) {
        if (frame.sound != SoundVolley)
            continue;
        volleys.emplace_back(frame.corePhase, frame.core.work10);
        SCOPED_TRACE(frame.frame);
        ASSERT_EQ(frame.bullets.size(), 3u);
        const int kinds[] = {BulletDartLeft, BulletZigzagLeft, BulletZigzagLeft};
        const int halves[] = {14, 4, 4};
        for (int b = 0; b < 3; b++) {
            const EnemyBullet& bullet = frame.bullets[b];
            EXPECT_EQ(bullet.kind, kinds[b]);
            EXPECT_EQ(bullet.x, frame.core.x - 50);
            EXPECT_EQ(bullet.y, frame.core.y - 10);
            EXPECT_EQ(bullet.halfW, halves[b]);
            EXPECT_EQ(bullet.halfH, b == 0 ? 11 : 4);
            EXPECT_EQ(bullet.frame, 0);
        }
        EXPECT_EQ(frame.bullets[1].spin, 0);
        EXPECT_EQ(frame.bullets[2].spin, 6);
    }
    const std::vector<std::pair<int, int>> expected = {{0, 89},  {0, 181}, {4, 10}, {6, 80},
                                                       {6, 160}, {7, 80},  {7, 160}};
    EXPECT_EQ(volleys, expected);
}

// With the bullet table full a volley still makes its sound.
TEST_F(Stage1BossCore, VolleySoundWithFullBulletTable)
{
    SpawnCode(CodeBoss1);
    for (EnemyBullet& bullet : enemyBullets) {
        bullet.active = 1;
        bullet.kind = BulletSlow;
    }
    enemies[Stage1CoreSlot].x = 584;
    Frame();
    EXPECT_EQ(enemies[Stage1CoreSlot].x, 582);
    EXPECT_EQ(gameState.soundRequest, SoundVolley);
    for (const EnemyBullet& bullet : enemyBullets)
        EXPECT_EQ(bullet.kind, BulletSlow);
}

// The charge sound comes with the end of the first close-in phase only.
TEST_F(Stage1BossCore, ChargeSoundEndsTheCloseIn)
{
    const std::vector<BossFrame> log = Run(EntryFrames + CycleFrames);
    std::vector<int> charges;
    for (const BossFrame& frame : log) {
        if (frame.sound == SoundBossCharge)
            charges.push_back(frame.frame);
    }
    EXPECT_EQ(charges, std::vector<int>{InPhase(log, 9).back()->frame});
}

// Drones out: 20 in 181 frames, thrown out to the right from 35 px ahead of
// the core, braking, with vertical speeds -1, 0, 1, 2, -2, -1, ...
TEST_F(Stage1BossCore, DronesOutToTheRight)
{
    const std::vector<BossFrame> log = Run(EntryFrames + CycleFrames);
    for (int round = 0; round < 2; round++) {
        // The second batch is the first of the next cycle: replay it on.
        const std::vector<BossFrame> batch =
            round == 0 ? log
                       : RunOn(EntryFrames + CycleFrames + 1, EntryFrames + CycleFrames + 300);
        const std::vector<const BossFrame*> phase = InPhase(batch, 2, 0);
        std::vector<int> timers;
        std::vector<int> climbs;
        for (const BossFrame* frame : phase) {
            if (frame->drones.empty())
                continue;
            SCOPED_TRACE(frame->frame);
            EXPECT_EQ(frame->sound, SoundLaunch);
            ASSERT_EQ(frame->drones.size(), 1u);
            const Enemy& drone = frame->drones[0];
            timers.push_back(frame->core.work10);
            climbs.push_back(drone.work11);
            EXPECT_EQ(drone.x, frame->core.x + 35);
            EXPECT_EQ(drone.y, frame->core.y);
            EXPECT_EQ(drone.work9, 0);
            EXPECT_EQ(drone.work12, 8);
            EXPECT_EQ(drone.work14, 1);
        }
        std::vector<int> expectedTimers, expectedClimbs;
        for (int n = 0; n < 20; n++) {
            expectedTimers.push_back(1 + 9 * n);
            expectedClimbs.push_back((n + 1) % 5 - 2);
        }
        EXPECT_EQ(timers, expectedTimers);
        EXPECT_EQ(climbs, expectedClimbs);
    }
}

// Dive and climb throw drones leftwards every 9 frames; the one of the frame
// that turns the dive into the climb still leaves from the dive's place.
TEST_F(Stage1BossCore, DronesOfTheDiveAndTheClimb)
{
    const std::vector<BossFrame> log = Run(EntryFrames + CycleFrames);
    const std::vector<const BossFrame*> dive = InPhase(log, 12);
    const std::vector<const BossFrame*> climb = InPhase(log, 13);
    std::vector<const BossFrame*> frames = dive;
    frames.insert(frames.end(), climb.begin(), climb.end());
    std::vector<int> offsets, steps, climbs;
    for (size_t i = 0; i < frames.size(); i++) {
        const BossFrame& frame = *frames[i];
        if (frame.drones.empty())
            continue;
        SCOPED_TRACE(frame.frame);
        const Enemy& drone = frame.drones[0];
        steps.push_back(static_cast<int>(i) + 1);
        offsets.push_back(drone.x - frame.core.x);
        climbs.push_back(drone.work11);
        EXPECT_EQ(frame.sound, SoundLaunch);
        // The climb launches before it rises.
        EXPECT_EQ(drone.y, frame.core.y + (i < dive.size() ? 0 : 2));
        EXPECT_EQ(drone.work9, 180);
        EXPECT_EQ(drone.work12, -8);
        EXPECT_EQ(drone.work14, 0);
    }
    // Dive steps 1, 10, ..., 145, then its last step (147), whose timer
    // restarts; the climb's timer goes on from there.
    std::vector<int> expectedSteps, expectedOffsets, expectedClimbs;
    for (int step = 1; step <= 145; step += 9)
        expectedSteps.push_back(step);
    expectedSteps.push_back(147);
    for (int step = 147 + 9; step <= 147 + 151; step += 9)
        expectedSteps.push_back(step);
    for (size_t n = 0; n < expectedSteps.size(); n++) {
        expectedOffsets.push_back(expectedSteps[n] <= 147 ? -35 : -25);
        expectedClimbs.push_back(static_cast<int>(n + 1) % 5 - 2);
    }
    EXPECT_EQ(steps, expectedSteps);
    EXPECT_EQ(offsets, expectedOffsets);
    EXPECT_EQ(climbs, expectedClimbs);
}

// A launch finds the lowest free slot and writes only the drone's words; with
// no free slot there is no drone, but the launch sound stands.
TEST_F(Stage1BossCore, DroneLaunchIntoUsedAndFullTables)
{
    enemySteps[BossDrone] = nullptr;
    SpawnCode(CodeBoss1);
    Enemy& core = enemies[Stage1CoreSlot];
    core.phase = 2;
    core.work10 = 9;
    core.work11 = 4;
    // Exploding slots are taken: these explode for the whole test.
    for (int slot = Stage1LastPodSlot + 1; slot < EnemyCount; slot++) {
        enemies[slot].state = EnemyExploding;
        enemies[slot].frame = 0;
        enemies[slot].drawClass = DrawFlyer;
    }
    Enemy& reused = enemies[9];
    std::memset(&reused, 0x55, sizeof(Enemy));
    reused.state = EnemyFree;
    Enemy expected = reused;
    expected.state = EnemyAlive;
    expected.x = 760 + 35;
    expected.y = 240;
    expected.frame = 0;
    expected.type = BossDrone;
    expected.hp = 2;
    expected.halfW = expected.halfH = 20;
    expected.phase = expected.work9 = expected.work10 = expected.work13 = 0;
    expected.work11 = -2; // the counter passed 4 and is back at 0
    expected.work12 = 8;
    expected.work14 = 1;
    expected.drawClass = DrawDart;
    expected.killScore = 10;
    expected.lockPending = expected.lockAge = 0;

    Frame();
    EXPECT_EQ(gameState.soundRequest, SoundLaunch);
    EXPECT_EQ(core.work11, 0);
    EXPECT_EQ(std::memcmp(&reused, &expected, sizeof(Enemy)), 0);

    core.work10 = 18;
    Frame();
    EXPECT_EQ(gameState.soundRequest, SoundLaunch);
    EXPECT_EQ(core.work11, 1);
    for (int slot = Stage1LastPodSlot + 1; slot < EnemyCount; slot++)
        EXPECT_NE(enemies[slot].state, EnemyFree);
}

// The turn of the charge and back: picture and mirroring, drawn by the core's
// own draw class, change on every other frame of the two turning phases.
TEST_F(Stage1BossCore, TurnsAboutForTheChargeAndBack)
{
    const std::vector<BossFrame> log = Run(EntryFrames + CycleFrames);
    struct Look {
        int frame, mirror;
        bool operator==(const Look&) const = default;
    };
    auto looks = [&](int phase) {
        std::vector<Look> seen;
        for (const BossFrame* frame : InPhase(log, phase)) {
            const Look look{frame->core.frame, frame->core.work13};
            if (seen.empty() || !(seen.back() == look))
                seen.push_back(look);
        }
        return seen;
    };
    // Charge: up the turn pictures 21..38, mirrored back down to 20, then
    // the ordinary pictures from 10, mirrored, up to 18.
    std::vector<Look> charge = {{20, 0}};
    for (int f = 21; f <= 38; f++)
        charge.push_back({f, 0});
    for (int f = 38; f >= 20; f--)
        charge.push_back({f, 1});
    for (int f = 10; f <= 18; f++)
        charge.push_back({f, 2});
    EXPECT_EQ(looks(11), charge);
    EXPECT_EQ(InPhase(log, 11)[37]->core.work13, 1); // the step that passes 38

    // Turn-back: up from 20 still mirrored, unmirrored at 38, then down.
    std::vector<Look> back;
    for (int f = 20; f <= 38; f++)
        back.push_back({f, 2});
    back.push_back({38, 0});
    // Its last step turns once more (to 26) and then sets picture 10.
    for (int f = 37; f >= 27; f--)
        back.push_back({f, 0});
    back.push_back({10, 0});
    EXPECT_EQ(looks(14), back);
    EXPECT_EQ(InPhase(log, 14)[37]->core.work13, 0);
}

// The core is painted first in every frame, by its corner, and mirrored
// exactly while its turn state says so.
TEST_F(Stage1BossCore, DrawnMirroredThroughTheCharge)
{
    keepDraws = true;
    const std::vector<BossFrame> log = Run(EntryFrames + 1650);
    std::vector<int> mirrored;
    for (const BossFrame& frame : log) {
        ASSERT_FALSE(frame.draws.empty());
        const DrawCall& picture = frame.draws[0];
        EXPECT_EQ(picture.picture, PictureName(130, 1 + frame.core.frame / 2)) << frame.frame;
        EXPECT_EQ(picture.x, frame.core.x - 50);
        EXPECT_EQ(picture.y, frame.core.y - 50);
        if (picture.op == DrawOp::DrawMirrorGraph)
            mirrored.push_back(frame.frame);
        else
            EXPECT_EQ(picture.op, DrawOp::DrawGraph);
    }
    // From the charge's 38th step to the turn-back's 38th.
    const int charge = InPhase(log, 11).front()->frame;
    const int turnBack = InPhase(log, 14).front()->frame;
    ASSERT_FALSE(mirrored.empty());
    EXPECT_EQ(mirrored.front(), charge + 37);
    EXPECT_EQ(mirrored.back(), turnBack + 37 - 1);
    EXPECT_EQ(static_cast<int>(mirrored.size()), mirrored.back() - mirrored.front() + 1);
}

// Shot down in its own turn, the core is drawn alive in that frame and
// explodes from the next; its pods, in the slots above, explode from that
// same frame on, without points of their own. Its drones fly on.
TEST_F(Stage1BossCore, DeathTakesThePodsAlong)
{
    SpawnCode(CodeBoss1);
    const int killFrame = 300; // drones out, four drones in the air
    for (int frame = 1; frame < killFrame; frame++)
        Frame();
    Enemy& core = enemies[Stage1CoreSlot];
    ASSERT_EQ(core.phase, 2);
    ASSERT_EQ(LiveEnemies(BossDrone), 4);
    core.hp = 1;
    PlayerShot& shot = playerShots[0];
    shot.active = 1;
    shot.x = core.x;
    shot.y = core.y;
    shot.kind = ShotMain;
    shot.halfW = shot.halfH = 5;
    shot.damage = 1;
    gameState.score = 0;
    std::vector<Enemy> pods(enemies + Stage1FirstPodSlot, enemies + Stage1LastPodSlot + 1);

    const std::vector<DrawCall> draws = Frame();
    EXPECT_EQ(core.state, EnemyExploding);
    EXPECT_EQ(gameState.score, 1 + 1000);
    EXPECT_EQ(gameState.soundRequest, SoundKillBoss);
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws[0].picture.substr(0, 4), "130_"); // alive in this frame
    int podExplosions = 0;
    for (const DrawCall& call : draws)
        podExplosions += call.picture == "BOM_049";
    EXPECT_EQ(podExplosions, 6);
    for (int pod = 0; pod < 6; pod++) {
        SCOPED_TRACE(pod + 1);
        const Enemy& now = enemies[Stage1FirstPodSlot + pod];
        EXPECT_EQ(now.state, EnemyExploding);
        EXPECT_EQ(now.frame, 1);
        EXPECT_EQ(now.x, pods[pod].x);
        EXPECT_EQ(now.y, pods[pod].y);
        EXPECT_EQ(now.phase, pods[pod].phase);
    }
    EXPECT_EQ(LiveEnemies(BossDrone), 4);

    // The pods' 30-frame explosions end before the core's 90-frame one.
    std::vector<int> freed(Stage1LastPodSlot + 1, 0);
    for (int frame = killFrame + 1; frame <= killFrame + 91; frame++) {
        Frame();
        for (int slot = Stage1CoreSlot; slot <= Stage1LastPodSlot; slot++) {
            if (enemies[slot].state == EnemyFree && freed[slot] == 0)
                freed[slot] = frame;
        }
        if (frame == killFrame + 5) {
            EXPECT_GT(LiveEnemies(BossDrone), 0);
        }
    }
    EXPECT_EQ(freed,
              (std::vector<int>{killFrame + 91, killFrame + 30, killFrame + 30, killFrame + 30,
                                killFrame + 30, killFrame + 30, killFrame + 30}));
}

} // namespace
