#include "common/effects.h"
#include "play/stage1_boss_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

using Stage1BossPods = Stage1BossTest;

constexpr int EntryFrames = 231;
constexpr int CycleFrames = 1938;

// The pod phase that each core phase gives; the homing phases move on by
// themselves, so two are allowed there.
std::pair<int, int> PodPhasesFor(int corePhase)
{
    switch (corePhase) {
    case 7:
        return {7, 8};
    case 8:
        return {9, 9};
    case 9:
        return {10, 11};
    case 10:
        return {12, 12};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return {13, 13};
    case 16:
        return {14, 14};
    default:
        return {corePhase, corePhase};
    }
}

// The pods, above the core in the table, take up each phase the core gives
// them in the very frame it gives it, through two whole cycles.
TEST_F(Stage1BossPods, FollowTheCoresPhases)
{
    const std::vector<BossFrame> log = Run(EntryFrames + 2 * CycleFrames);
    int changes = 0;
    for (size_t i = 1; i < log.size(); i++) {
        const BossFrame& frame = log[i];
        const auto [low, high] = PodPhasesFor(frame.core.phase);
        const bool coreChanged = frame.core.phase != log[i - 1].core.phase;
        const bool podsGiven = PodPhasesFor(log[i - 1].core.phase).first != low;
        for (int pod = 0; pod < 6; pod++) {
            SCOPED_TRACE(testing::Message() << "frame " << frame.frame << " pod " << pod + 1);
            ASSERT_GE(frame.pods[pod].phase, low);
            ASSERT_LE(frame.pods[pod].phase, high);
            if (coreChanged && podsGiven) {
                ASSERT_EQ(frame.pods[pod].phase, low);
            }
        }
        changes += coreChanged && podsGiven;
    }
    // Out of the entry, then twice round the cycle: 16 core phases, of which
    // the charge, dive, climb and turn-back give the pods nothing new.
    EXPECT_EQ(changes, 1 + 2 * 12);
}

// The loop order decides when a pod first acts on a new phase: in the frame
// the core gives it when the pod's slot comes after the core's, a frame later
// when it comes before. The stage's core sits in slot 0, so its pods never
// wait; a core moved above them shows the other case.
TEST_F(Stage1BossPods, NewPhaseStartsByTheSlotOrder)
{
    const int coreSlots[] = {Stage1CoreSlot, 7};
    for (int coreSlot : coreSlots) {
        SCOPED_TRACE(coreSlot);
        SpawnCode(CodeBoss1);
        Enemy core = enemies[Stage1CoreSlot];
        enemies[Stage1CoreSlot].state = EnemyFree;
        core.phase = 3;
        core.work10 = 105; // its next step gives the pods phase 4, the turn
        enemies[coreSlot] = core;
        for (int slot = Stage1FirstPodSlot; slot <= Stage1LastPodSlot; slot++)
            enemies[slot].phase = 3;
        // The turn: 2 degrees a frame, pods 1..3 one way, 4..6 the other.
        const int lowerTurn[] = {0, 357, 355};
        const int upperTurn[] = {0, 2, 4};
        const int late = coreSlot == Stage1CoreSlot ? 0 : 1;
        for (int frame = 1; frame <= 2; frame++) {
            Frame();
            for (int slot = Stage1FirstPodSlot; slot <= Stage1LastPodSlot; slot++) {
                EXPECT_EQ(enemies[slot].phase, 4);
                EXPECT_EQ(enemies[slot].work9, (slot <= 3 ? lowerTurn : upperTurn)[frame - late])
                    << "slot " << slot << " frame " << frame;
            }
        }
    }
}

// Entry: 5 px a frame from x 980 + 100 (n - 1) to x 500, in the pod's row;
// pod 6 arrives after 196 frames, inside the core's entry.
TEST_F(Stage1BossPods, SlideInToTheirStations)
{
    const std::vector<BossFrame> log = Run(EntryFrames);
    for (int pod = 0; pod < 6; pod++) {
        SCOPED_TRACE(pod + 1);
        const int arrival = 96 + 20 * pod;
        EXPECT_EQ(log[arrival - 2].pods[pod].x, 505);
        EXPECT_EQ(log[arrival - 1].pods[pod].x, 500);
        EXPECT_EQ(log.back().pods[pod].x, 500);
        EXPECT_EQ(log.back().pods[pod].y, 15 + 88 * pod);
    }
}

// Lasers every 11 frames by a timer that no phase resets: the fire-across
// phase and the docked fire begin where the last volley's timer stopped.
TEST_F(Stage1BossPods, LasersAndTheirTimer)
{
    const std::vector<BossFrame> log = Run(EntryFrames + CycleFrames + 300);
    struct Case {
        int podPhase, run;
        int firstStep, shots;
        int kinds[6];
    };
    const int left = BulletLaserLeft, up = BulletLaserUp, down = BulletLaserDown;
    const Case cases[] = {
        {2, 0, 11, 16, {left, left, left, left, left, left}},
        {6, 0, 6, 16, {up, up, up, down, down, down}},
        {9, 0, 1, 9, {left, left, left, left, left, left}}, // docked
        {2, 1, 9, 16, {left, left, left, left, left, left}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pod phase " << c.podPhase << " run " << c.run);
        const std::vector<const BossFrame*> frames = PodFrames(log, c.podPhase, c.run);
        std::vector<int> steps, expected;
        for (size_t step = 0; step < frames.size(); step++) {
            const BossFrame& frame = *frames[step];
            std::vector<EnemyBullet> lasers;
            for (const EnemyBullet& bullet : frame.bullets) {
                if (bullet.kind != BulletDartLeft && bullet.kind != BulletZigzagLeft)
                    lasers.push_back(bullet); // not the core's volley
            }
            if (lasers.empty())
                continue;
            steps.push_back(static_cast<int>(step) + 1);
            EXPECT_EQ(frame.sound, SoundLaunch);
            ASSERT_EQ(lasers.size(), 6u);
            for (int pod = 0; pod < 6; pod++) {
                const EnemyBullet& laser = lasers[pod];
                EXPECT_EQ(laser.kind, c.kinds[pod]);
                EXPECT_EQ(laser.x, frame.pods[pod].x);
                EXPECT_EQ(laser.y, frame.pods[pod].y);
                EXPECT_EQ(laser.halfW, 5);
                EXPECT_EQ(laser.halfH, 5);
                EXPECT_EQ(laser.frame, 0);
            }
        }
        for (int shot = 0; shot < c.shots; shot++)
            expected.push_back(c.firstStep + 11 * shot);
        EXPECT_EQ(steps, expected);
    }
}

// Warning lines, drawn by the step just before the pod's own picture: to the
// left edge while aiming left, the full height while aiming across.
TEST_F(Stage1BossPods, WarningLinesUnderThePods)
{
    SpawnCode(CodeBoss1);
    for (int phase : {1, 5}) {
        SCOPED_TRACE(phase);
        for (int slot = Stage1FirstPodSlot; slot <= Stage1LastPodSlot; slot++) {
            enemies[slot].phase = phase;
            enemies[slot].x = 100 + 50 * slot;
        }
        enemies[Stage1CoreSlot].phase = 20; // stands still
        const std::vector<DrawCall> calls = Frame();
        ASSERT_EQ(calls.size(), 1u + 2 * 6);
        for (int pod = 0; pod < 6; pod++) {
            const Enemy& enemy = enemies[Stage1FirstPodSlot + pod];
            const DrawCall& line = calls[1 + 2 * pod];
            EXPECT_EQ(line.op, DrawOp::DrawLine);
            EXPECT_EQ(line.color, MakeColor(180, 0, 100));
            const int expected[4] = {enemy.x, phase == 1 ? enemy.y : 0, phase == 1 ? 0 : enemy.x,
                                     phase == 1 ? enemy.y : 480};
            EXPECT_EQ((std::vector<int>{line.x, line.y, line.x2, line.y2}),
                      std::vector<int>(expected, expected + 4));
            EXPECT_EQ(calls[2 + 2 * pod].op, DrawOp::DrawRotaGraph);
            EXPECT_EQ(calls[2 + 2 * pod].x, enemy.x);
        }
    }
}

// Spread to the edges, turn 2 degrees a frame, turn back while docking, and
// sit on the dock wherever the bobbing core goes, in the frame it goes there.
TEST_F(Stage1BossPods, SpreadTurnAndDock)
{
    const std::vector<BossFrame> log = Run(EntryFrames + CycleFrames);
    const BossFrame& spread = *PodFrames(log, 3).back();
    const std::vector<const BossFrame*> turn = PodFrames(log, 4);
    ASSERT_EQ(turn.size(), 47u);
    const BossFrame& turned = *turn.back();
    const int spreadX[] = {500, 288, 76, 76, 288, 500};
    const int turnedX[] = {547, 335, 123, 29, 241, 453};
    const int dockX[] = {-60, -85, -110, -110, -85, -60};
    const int dockY[] = {-100, -60, -20, 20, 60, 100};
    for (int pod = 0; pod < 6; pod++) {
        SCOPED_TRACE(pod + 1);
        const bool lower = pod < 3;
        EXPECT_EQ(spread.pods[pod].x, spreadX[pod]);
        EXPECT_EQ(spread.pods[pod].y, lower ? 460 : 20);
        EXPECT_EQ(turn[0]->pods[pod].work9, lower ? 357 : 2);
        EXPECT_EQ(turn[1]->pods[pod].work9, lower ? 355 : 4);
        EXPECT_EQ(turned.pods[pod].work9, lower ? 265 : 94);
        EXPECT_EQ(turned.pods[pod].x, turnedX[pod]);
        EXPECT_EQ(turned.pods[pod].y, spread.pods[pod].y);
        EXPECT_EQ(PodFrames(log, 8).back()->pods[pod].work9, 0);
        for (const BossFrame* frame : PodFrames(log, 9)) {
            ASSERT_EQ(frame->pods[pod].x, frame->core.x + dockX[pod]) << frame->frame;
            ASSERT_EQ(frame->pods[pod].y, frame->core.y + dockY[pod]) << frame->frame;
        }
    }
    // The core really moves while they sit there.
    EXPECT_NE(PodFrames(log, 9).front()->core.y, PodFrames(log, 9).back()->core.y);
}

// Homing onto the row: the heading toward it, wrapped; arrived only when both
// distances are below 10 px, and the move is made in the arrival frame too.
TEST_F(Stage1BossPods, HomingArrivesWithinTenPixels)
{
    struct Case {
        int x, y; // pod 1, whose row is (600, 15)
        int phase, heading, movedX, movedY;
    };
    const Case cases[] = {
        {610, 15, 10, 89, 607, 14},  // straight left reads 179: heading 89, drifts up
        {609, 15, 11, 89, 606, 14},  // 9 px: arrived, and still moves
        {600, 25, 10, 0, 600, 22},   // straight up
        {600, 5, 10, 179, 599, 7},   // straight down reads 269
        {591, 24, 11, 314, 593, 21}, // up-right 45: -45 wraps to 314
        {600, 15, 11, 269, 602, 15}, // on the spot: angle 0, heading -90 wrapped
        {560, 15, 10, 269, 562, 15}, // far left: heading 269 for straight right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        SpawnCode(CodeBoss1);
        enemies[Stage1CoreSlot].phase = 20;
        Enemy& pod = enemies[Stage1FirstPodSlot];
        pod.phase = 10;
        pod.x = c.x;
        pod.y = c.y;
        Frame();
        EXPECT_EQ(pod.phase, c.phase);
        EXPECT_EQ(pod.work15, c.heading);
        EXPECT_EQ(pod.x, c.movedX);
        EXPECT_EQ(pod.y, c.movedY);
    }
}

// Line up near the rows, rush left with glow trails to x -100, wait there,
// come back at 3 px a frame to x 500.
TEST_F(Stage1BossPods, LineUpRushAndComeBack)
{
    const std::vector<BossFrame> log = Run(EntryFrames + CycleFrames);
    const BossFrame& lined = *(PodFrames(log, 12).front() - 1);
    for (int pod = 0; pod < 6; pod++) {
        SCOPED_TRACE(pod + 1);
        EXPECT_EQ(lined.pods[pod].phase, 11);
        EXPECT_LT(std::abs(lined.pods[pod].x - 600), 10);
        EXPECT_LT(std::abs(lined.pods[pod].y - (15 + 88 * pod)), 10);
    }
    const std::vector<const BossFrame*> rush = PodFrames(log, 12);
    EXPECT_EQ(rush.size(), 101u);
    const BossFrame* before = &lined;
    for (const BossFrame* frame : rush) {
        SCOPED_TRACE(frame->frame);
        ASSERT_EQ(frame->effects.size(), 6u);
        for (int pod = 0; pod < 6; pod++) {
            const Enemy& now = frame->pods[pod];
            ASSERT_EQ(now.x, std::max(before->pods[pod].x - 12, -100));
            ASSERT_EQ(now.y, lined.pods[pod].y);
            const Effect& trail = frame->effects[pod];
            EXPECT_EQ(trail.kind, GlowTrail);
            EXPECT_EQ(trail.x, now.x);
            EXPECT_EQ(trail.y, now.y);
            EXPECT_EQ(trail.frame, 0);
            EXPECT_EQ(trail.life, 6);
            EXPECT_EQ(trail.dx, 0);
            EXPECT_EQ(trail.dy, 0);
        }
        before = frame;
    }
    const std::vector<const BossFrame*> away = PodFrames(log, 13);
    EXPECT_EQ(away.size(), 112u + 147 + 151 + 62 + 94);
    for (const BossFrame* frame : away) {
        ASSERT_TRUE(frame->effects.empty());
        for (int pod = 0; pod < 6; pod++)
            ASSERT_EQ(frame->pods[pod].x, -100);
    }
    const std::vector<const BossFrame*> back = PodFrames(log, 14);
    ASSERT_EQ(back.size(), 221u);
    for (int pod = 0; pod < 6; pod++) {
        EXPECT_EQ(back[0]->pods[pod].x, -97);
        EXPECT_EQ(back[198]->pods[pod].x, 497);
        EXPECT_EQ(back[199]->pods[pod].x, 500);
        EXPECT_EQ(back.back()->pods[pod].x, 500);
    }
}

// The pod's picture step runs 0..12 in every phase.
TEST_F(Stage1BossPods, PictureStepCycles)
{
    const std::vector<BossFrame> log = Run(30);
    for (int i = 0; i < 30; i++)
        EXPECT_EQ(log[i].pods[2].frame, (i + 1) % 13) << i;
}

} // namespace
