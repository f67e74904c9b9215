#include "common/effects.h"
#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/records.h"
#include "platform/platform.h"
#include "play/stage2_boss_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Stage2BossPods = Stage2BossTest;

constexpr int Upper = Stage2UpperPodSlot;
constexpr int Lower = Stage2LowerPodSlot;

// The core writes both pods' phase in its own step: the lower pod, stepped
// after it, runs the new phase in that frame, the upper pod, stepped before
// it, from the next one.
TEST_F(Stage2BossPods, LowerPodTakesEachPhaseAtOnceTheUpperOneFrameLater)
{
    const std::vector<Stage2Frame> log = Run(ArrivalFrames + 2 * CycleFrames + 10);
    int changes = 0;
    for (size_t i = 0; i < log.size(); i++) {
        SCOPED_TRACE(log[i].frame);
        const int phaseBefore = i == 0 ? 0 : log[i - 1].core().phase;
        const int phaseAfter = log[i].core().phase;
        changes += phaseBefore != phaseAfter;
        EXPECT_EQ(log[i].corePhase(), phaseBefore);
        EXPECT_EQ(log[i].ran[Upper], phaseBefore);
        EXPECT_EQ(log[i].ran[Lower], phaseAfter);
        EXPECT_EQ(log[i].upper().phase, phaseAfter);
        EXPECT_EQ(log[i].lower().phase, phaseAfter);
    }
    EXPECT_EQ(changes, 4 + 2 * 8);
}

// Where each pod's runs of its phases leave it: in with the core, 20 px back
// right while it opens, 192 px out to its height while the oval starts, and
// then 251 px left and back in every cycle, at the same height.
TEST_F(Stage2BossPods, ArriveSpreadAndDrift)
{
    const std::vector<Stage2Frame> log = Run(ArrivalFrames + 2 * CycleFrames);
    struct Case {
        int phase, run, upperFrames, lowerFrames, upperX, upperY, lowerX, lowerY;
    };
    const Case cases[] = {
        {Stage2Arrival, 0, 136, 135, 528, 240, 530, 240},
        {Stage2Opening, 0, 20, 20, 548, 240, 550, 240},
        {Stage2FirstLaunches, 0, 71, 71, 548, 240, 550, 240},
        {Stage2Spread, 0, 96, 96, 356, 48, 358, 432},
        {Stage2Beams, 0, 151, 151, 356, 48, 358, 432},
        {Stage2DriftLeft, 0, 251, 251, 105, 48, 107, 432},
        {Stage2Fans, 0, 251, 251, 105, 48, 107, 432},
        {Stage2DriftRight, 0, 251, 251, 356, 48, 358, 432},
        {Stage2DriftLeft, 1, 251, 251, 105, 48, 107, 432},
        {Stage2DriftRight, 1, 251, 251, 356, 48, 358, 432},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " run " << c.run);
        const std::vector<const Stage2Frame*> upper = Ran(log, Upper, c.phase, c.run);
        const std::vector<const Stage2Frame*> lower = Ran(log, Lower, c.phase, c.run);
        ASSERT_EQ(static_cast<int>(upper.size()), c.upperFrames);
        ASSERT_EQ(static_cast<int>(lower.size()), c.lowerFrames);
        EXPECT_EQ(upper.back()->upper().x, c.upperX);
        EXPECT_EQ(upper.back()->upper().y, c.upperY);
        EXPECT_EQ(lower.back()->lower().x, c.lowerX);
        EXPECT_EQ(lower.back()->lower().y, c.lowerY);
    }
}

// From phase 3 on each pod draws a tether from itself to 48 px right of and
// 1 px below the core's centre, under its own picture. The lower pod's ends
// where the core stands now, the upper pod's where it stood a frame before;
// while drifting the pod draws it before it moves.
TEST_F(Stage2BossPods, TethersToTheCore)
{
    keepDraws = true;
    const std::vector<Stage2Frame> log = Run(ArrivalFrames + CycleFrames + 5);
    for (size_t i = 1; i < log.size(); i++) {
        const Stage2Frame& f = log[i];
        SCOPED_TRACE(f.frame);
        std::vector<DrawCall> expected;
        for (int slot : {Upper, Lower}) {
            const int phase = f.ran[slot];
            if (phase < Stage2Spread)
                continue;
            const Enemy& pod = f.slots[slot];
            const Enemy& core = slot == Upper ? log[i - 1].core() : f.core();
            const int drift = phase == Stage2DriftLeft ? 1 : phase == Stage2DriftRight ? -1 : 0;
            DrawCall line;
            line.x = pod.x + drift;
            line.y = pod.y;
            line.x2 = core.x + 48;
            line.y2 = core.y + 1;
            expected.push_back(line);
        }
        std::vector<DrawCall> lines;
        std::vector<std::string> order;
        for (const DrawCall& call : f.draws) {
            if (call.op == DrawOp::DrawLine) {
                EXPECT_EQ(call.color, MakeColor(180, 50, 125));
                lines.push_back(call);
                order.push_back("line");
            } else if (call.picture.rfind("60_03", 0) == 0) {
                order.push_back("pod"); // a swooper launched this frame is 60_010 on
            } else if (call.picture.rfind("150_", 0) == 0) {
                order.push_back("core");
            }
        }
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t l = 0; l < lines.size(); l++) {
            EXPECT_EQ(lines[l].x, expected[l].x);
            EXPECT_EQ(lines[l].y, expected[l].y);
            EXPECT_EQ(lines[l].x2, expected[l].x2);
            EXPECT_EQ(lines[l].y2, expected[l].y2);
        }
        // Upper pod, core, lower pod, each tether under its pod.
        std::vector<std::string> painted;
        for (int slot : {Upper, Stage2CoreSlot, Lower}) {
            if (slot != Stage2CoreSlot && f.ran[slot] >= Stage2Spread)
                painted.push_back("line");
            painted.push_back(slot == Stage2CoreSlot ? "core" : "pod");
        }
        EXPECT_EQ(order, painted);
    }
}

// The turret's target is the angle to the ship turned half round; the turret
// turns 5 degrees a frame toward it, and lands on it from within 6. The plain
// difference sends it the long way round when the target jumps between 359
// and 1, the ship passing the pod's height on the left.
TEST_F(Stage2BossPods, TurretTurnsTowardTheShip)
{
    struct Case {
        int shipX, shipY, turret, target, turned;
    };
    const Case cases[] = {
        {100, 240, 0, 359, 5},                                // straight left: from 0 the long way
        {100, 240, 353, 359, 359},                            // within 6: lands
        {100, 240, 352, 359, 357}, {700, 240, 190, 180, 185}, // straight right
        {700, 240, 186, 180, 180}, {700, 240, 173, 180, 178},
        {400, 400, 100, 90, 95},   // straight below
        {400, 100, 260, 270, 265}, // straight above
        {100, 241, 359, 1, 354},   // just below on the left: the long way
        {100, 239, 1, 359, 6},     // just above on the left: the long way back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shipX << "," << c.shipY << " from " << c.turret);
        ResetTables();
        SpawnCode(CodeBoss2);
        for (int slot : {Upper, Stage2CoreSlot, Lower})
            enemies[slot].phase = Stage2FirstLaunches;
        Enemy& pod = enemies[Lower];
        pod.x = 400;
        pod.y = 240;
        pod.work9 = c.turret;
        player.x = c.shipX;
        player.y = c.shipY;
        Frame();
        EXPECT_EQ(pod.work10, c.target);
        EXPECT_EQ(pod.work9, c.turned);
    }

    // The long sweep: from 359 down through 180 to 1, 5 degrees a frame.
    ResetTables();
    SpawnCode(CodeBoss2);
    for (int slot : {Upper, Stage2CoreSlot, Lower})
        enemies[slot].phase = Stage2FirstLaunches;
    enemies[Stage2CoreSlot].work13 = -1000; // the phase outlasts the sweep
    Enemy& pod = enemies[Lower];
    pod.x = 400;
    pod.y = 240;
    pod.work9 = 359;
    player.x = 100;
    player.y = 241;
    int frames = 0;
    while (pod.work9 != 1 && frames < 100) {
        Frame();
        frames++;
        EXPECT_EQ(pod.work9, frames < 72 ? 359 - 5 * frames : 1);
    }
    EXPECT_EQ(frames, 72);
}

// The pods open one picture a frame (phases 4 and 8) and close one every
// second frame (phases 7, 10 and 11) on a tick that is never reset, so a
// closing starts on the first or second frame as the tick stands. Each pod is
// drawn as 60_030 on, turned back by its turret angle.
TEST_F(Stage2BossPods, OpenAndClose)
{
    keepDraws = true;
    const std::vector<Stage2Frame> log = Run(ArrivalFrames + 2 * CycleFrames);
    struct Case {
        int phase, run;
        std::vector<int> pictures; // the first 11 frames of the pod's run
    };
    const std::vector<int> opening = {1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5};
    const std::vector<int> closingLate = {5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0};
    const std::vector<int> closingAtOnce = {4, 4, 3, 3, 2, 2, 1, 1, 0, 0, 0};
    const Case cases[] = {
        {Stage2PodsOpen, 0, opening},
        {Stage2DriftLeft, 0, closingLate},
        {Stage2PodsReopen, 0, opening},
        {Stage2PodsClose, 0, closingAtOnce},
        {Stage2DriftRight, 0, std::vector<int>(11, 0)},
        {Stage2PodsOpen, 1, opening},
        {Stage2DriftLeft, 1, closingAtOnce},
    };
    for (const Case& c : cases) {
        for (int slot : {Upper, Lower}) {
            SCOPED_TRACE(testing::Message()
                         << "phase " << c.phase << " run " << c.run << " slot " << slot);
            std::vector<const Stage2Frame*> frames = Ran(log, slot, c.phase, c.run);
            frames.resize(11);
            EXPECT_EQ(Pictures(frames, slot), c.pictures);
        }
    }
    // Closed through the arrival and the first launches.
    for (const Stage2Frame& f : log) {
        for (int slot : {Upper, Lower}) {
            if (f.ran[slot] <= Stage2Spread) {
                EXPECT_EQ(f.slots[slot].frame, 0) << f.frame;
            }
        }
    }
    // The pictures as drawn, in one frame of each pod's opening.
    for (int slot : {Upper, Lower}) {
        const Stage2Frame& f = *Ran(log, slot, Stage2PodsOpen)[2];
        const Enemy& pod = f.slots[slot];
        int found = 0;
        for (const DrawCall& call : f.draws) {
            if (call.picture.rfind("60_", 0) != 0 || call.y != pod.y)
                continue;
            found++;
            EXPECT_EQ(call.picture, "60_033");
            EXPECT_EQ(call.x, pod.x);
            EXPECT_EQ(call.angle, Turn(360 - pod.work9));
        }
        EXPECT_EQ(found, 1);
    }
}

// With the ship at (356, 240) the upper pod's turret settles on 90 and its
// beam runs straight down; the lower pod's, ahead of the ship by 2 px, on
// 270, and its aim of 360 wraps to heading 1, so its beam leans left.
struct BeamPoint {
    int k, x, y;
};
const BeamPoint upperBeam[] = {{1, 356, 78}, {2, 356, 108}, {10, 356, 348}, {21, 356, 678}};
const BeamPoint lowerBeam[] = {
    {1, 357, 402}, {2, 356, 372}, {10, 352, 132}, {20, 347, -167}, {21, 347, -197}};

template <int N>
void ExpectBeamLine(const std::vector<EnemyBullet>& line, int kind, int halfBox, int heading,
                    const BeamPoint (&points)[N])
{
    ASSERT_EQ(line.size(), 21u);
    for (const EnemyBullet& bullet : line) {
        EXPECT_EQ(bullet.kind, kind);
        EXPECT_EQ(bullet.frame, kind == BeamSegment ? -1 : 0);
        EXPECT_EQ(bullet.halfW, halfBox);
        EXPECT_EQ(bullet.halfH, halfBox);
        EXPECT_EQ(bullet.heading, heading);
    }
    for (const BeamPoint& p : points) {
        SCOPED_TRACE(p.k);
        EXPECT_EQ(line[p.k - 1].x, p.x);
        EXPECT_EQ(line[p.k - 1].y, p.y);
    }
}

// The preview: a line of 21 markers 30 px apart along each turret's aim in
// every one of the pod's 31 frames of phase 5, the lower pod's first. The
// turret holds still from there on, wherever the ship goes.
TEST_F(Stage2BossPods, BeamPreviewAlongTheTurret)
{
    player.x = 356;
    player.y = 240;
    std::vector<Stage2Frame> log = Run(ArrivalFrames + 86);
    ASSERT_EQ(log.back().upper().work9, 90);
    ASSERT_EQ(log.back().lower().work9, 270);
    player.x = 100; // the turrets do not follow
    player.y = 100;
    for (int frame = log.back().frame + 1; frame <= ArrivalFrames + 86 + 31 + 151; frame++)
        log.push_back(RunFrame(frame));

    const std::vector<const Stage2Frame*> upper = Ran(log, Upper, Stage2BeamPreview);
    const std::vector<const Stage2Frame*> lower = Ran(log, Lower, Stage2BeamPreview);
    ASSERT_EQ(upper.size(), 31u);
    ASSERT_EQ(lower.size(), 31u);
    EXPECT_EQ(upper.front()->frame, lower.front()->frame + 1);
    for (const Stage2Frame* f : upper) {
        SCOPED_TRACE(f->frame);
        EXPECT_EQ(f->upper().work9, 90);
        ExpectBeamLine(f->bullets[Upper], BeamPreview, 0, 180, upperBeam);
    }
    for (const Stage2Frame* f : lower) {
        SCOPED_TRACE(f->frame);
        EXPECT_EQ(f->lower().work9, 270);
        ExpectBeamLine(f->bullets[Lower], BeamPreview, 0, 1, lowerBeam);
    }
    // Beams follow the same lines; the preview is gone.
    for (const Stage2Frame& f : log) {
        if (f.ran[Upper] == Stage2Beams && !f.bullets[Upper].empty()) {
            SCOPED_TRACE(f.frame);
            EXPECT_EQ(f.upper().work9, 90);
            ExpectBeamLine(f.bullets[Upper], BeamSegment, 3, 180, upperBeam);
        }
        if (f.ran[Lower] == Stage2Beams && !f.bullets[Lower].empty()) {
            SCOPED_TRACE(f.frame);
            EXPECT_EQ(f.lower().work9, 270);
            ExpectBeamLine(f.bullets[Lower], BeamSegment, 3, 1, lowerBeam);
        }
    }
}

// The beam: in every third frame of the pod's 151 frames of phase 6, the first
// on the third, a line of 21 segments and one orange spark at the pod.
TEST_F(Stage2BossPods, BeamsEveryThirdFrameWithASpark)
{
    const std::vector<Stage2Frame> log = Run(ArrivalFrames + 86 + 31 + 151 + 1);
    for (int slot : {Upper, Lower}) {
        SCOPED_TRACE(slot);
        const std::vector<const Stage2Frame*> frames = Ran(log, slot, Stage2Beams);
        ASSERT_EQ(frames.size(), 151u);
        const auto beams = Firing(frames, slot);
        for (const auto& [place, f] : beams) {
            const Enemy& pod = f->slots[slot];
            ASSERT_EQ(f->bullets[slot].size(), 21u);
            EXPECT_EQ(f->bullets[slot][0].kind, BeamSegment);
            int sparks = 0;
            for (const Effect& e : f->effects) {
                if (e.x != pod.x || e.y != pod.y)
                    continue;
                sparks++;
                EXPECT_EQ(e.kind, SparkOrange);
                EXPECT_GE(e.life, 5);
                EXPECT_LE(e.life, 20);
                EXPECT_GE(e.dx, -5);
                EXPECT_LE(e.dx, 5);
                EXPECT_GE(e.dy, -5);
                EXPECT_LE(e.dy, 5);
            }
            EXPECT_EQ(sparks, 1);
        }
        std::vector<int> expected;
        for (int n = 3; n <= 151; n += 3)
            expected.push_back(n);
        EXPECT_EQ(Places(beams), expected);
    }
    // Nothing but the beams makes sparks.
    size_t sparks = 0;
    for (const Stage2Frame& f : log)
        sparks += f.effects.size();
    EXPECT_EQ(sparks, 2u * 50);
}

// Aimed shots while drifting, at the pod's counts 2, 100 and 200, without a
// sound. The count is cleared only while the pods close before the drift
// right, so the first drift left fires and every later one does not.
TEST_F(Stage2BossPods, AimedShotsWhileDrifting)
{
    player.x = 600;
    player.y = 48; // level with the upper pod, to its right
    const std::vector<Stage2Frame> log = Run(ArrivalFrames + 2 * CycleFrames);
    struct Shot {
        int count, x, aim;
    };
    struct Case {
        int phase, run;
        std::vector<Shot> upper, lower;
    };
    const std::vector<Shot> upperLeft = {{2, 354, -90}, {100, 256, -90}, {200, 156, -90}};
    const std::vector<Shot> lowerLeft = {{2, 356, -33}, {100, 258, -42}, {200, 158, -50}};
    const std::vector<Shot> upperRight = {{2, 107, -90}, {100, 205, -90}, {200, 305, -90}};
    const std::vector<Shot> lowerRight = {{2, 109, -52}, {100, 207, -46}, {200, 307, -38}};
    const Case cases[] = {
        {Stage2DriftLeft, 0, upperLeft, lowerLeft},
        {Stage2DriftRight, 0, upperRight, lowerRight},
        {Stage2DriftLeft, 1, {}, {}},
        {Stage2DriftRight, 1, upperRight, lowerRight},
    };
    for (const Case& c : cases) {
        for (int slot : {Upper, Lower}) {
            SCOPED_TRACE(testing::Message()
                         << "phase " << c.phase << " run " << c.run << " slot " << slot);
            const std::vector<Shot>& shots = slot == Upper ? c.upper : c.lower;
            const int y = slot == Upper ? 48 : 432;
            const std::vector<const Stage2Frame*> frames = Ran(log, slot, c.phase, c.run);
            const auto firing = Firing(frames, slot);
            for (const auto& [place, f] : firing) {
                EXPECT_NE(f->sound, SoundShot);
                ASSERT_EQ(f->bullets[slot].size(), 1u);
                const auto shot = std::find_if(shots.begin(), shots.end(),
                                               [&](const Shot& s) { return s.count == place; });
                ASSERT_NE(shot, shots.end());
                EXPECT_EQ(f->slots[slot].work15, shot->aim);
                EXPECT_EQ(Seen(f->bullets[slot][0]),
                          (BulletSeen{BulletSlow, shot->x, y, 5, 5, 0, shot->aim + 359, Old, Old}));
            }
            std::vector<int> counts;
            for (const Shot& s : shots)
                counts.push_back(s.count);
            EXPECT_EQ(Places(firing), counts);
        }
    }
}

// Fans in phase 9: the upper pod's at its 120th frame, the lower pod's at its
// 180th, one frame earlier in the core's count; five bullets centred on the
// turret's aim, with the fan sound.
TEST_F(Stage2BossPods, FansCentredOnTheTurret)
{
    player.x = 600;
    player.y = 48; // the upper turret settles on 180: its fan is centred on straight right
    const std::vector<Stage2Frame> log = Run(ArrivalFrames + 2 * CycleFrames);
    for (int run = 0; run < 2; run++) {
        for (int slot : {Upper, Lower}) {
            SCOPED_TRACE(testing::Message() << "run " << run << " slot " << slot);
            const std::vector<const Stage2Frame*> frames = Ran(log, slot, Stage2Fans, run);
            const auto fans = Firing(frames, slot);
            for (const auto& [place, f] : fans) {
                EXPECT_EQ(f->sound, SoundFan);
                const Enemy& pod = f->slots[slot];
                std::vector<BulletSeen> expected;
                for (int k = 0; k < 5; k++)
                    expected.push_back({BulletFan, pod.x, pod.y, 3, 3, 0,
                                        WrapHeading(pod.work9 + 30 + 30 * k), Old, Old});
                EXPECT_EQ(Seens(f->bullets[slot]), expected);
                if (slot == Upper) {
                    EXPECT_EQ(pod.work9, 180);
                    EXPECT_EQ(expected[0].heading, 210);
                }
            }
            ASSERT_EQ(Places(fans), std::vector<int>{slot == Upper ? 120 : 180});
            const std::vector<const Stage2Frame*> core = InPhase(log, Stage2Fans, run);
            const int corePhaseFrame = static_cast<int>(
                std::find(core.begin(), core.end(), fans[0].second) - core.begin() + 1);
            EXPECT_EQ(corePhaseFrame, slot == Upper ? 120 : 179);
        }
    }
}

} // namespace
