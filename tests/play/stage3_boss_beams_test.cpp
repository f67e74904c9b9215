// The stage-3 boss's beams: the three-line preview, the beams closing in from
// a 100-degree spread, the sweep, what the sweep leaves for the next cycle,
// and a bullet table too full for a whole preview.
#include "common/effects.h"
#include "play/stage3_boss_fixture.h"

#include <string>

namespace {

using Stage3BossBeams = Stage3BossTest;

struct Line {
    int heading, firstX, firstY, lastX, lastY;
};

// A frame's 51 points: three lines of 17, line by line and each from the nose
// outward, of one kind, heading and box per line; the ends as given.
void ExpectLines(const std::vector<EnemyBullet>& bullets, int kind, const Line (&lines)[3])
{
    ASSERT_EQ(bullets.size(), 51u);
    const int box = kind == BeamSegment ? 3 : 0;
    const int frame = kind == BeamSegment ? -1 : 0;
    for (int i = 0; i < 3; i++) {
        const Line& line = lines[i];
        SCOPED_TRACE(i);
        for (int k = 0; k < 17; k++) {
            const EnemyBullet& bullet = bullets[17 * i + k];
            EXPECT_EQ(bullet.kind, kind);
            EXPECT_EQ(bullet.heading, line.heading);
            EXPECT_EQ(bullet.frame, frame);
            EXPECT_EQ(bullet.halfW, box);
            EXPECT_EQ(bullet.halfH, box);
        }
        const EnemyBullet& first = bullets[17 * i];
        const EnemyBullet& last = bullets[17 * i + 16];
        EXPECT_EQ(first.x, line.firstX);
        EXPECT_EQ(first.y, line.firstY);
        EXPECT_EQ(last.x, line.lastX);
        EXPECT_EQ(last.y, line.lastY);
    }
}

// The headings of a frame's three lines.
std::vector<int> Headings(const Stage3Frame& frame)
{
    if (frame.bullets.size() != 51)
        return {};
    return {frame.bullets[0].heading, frame.bullets[17].heading, frame.bullets[34].heading};
}

// The preview: in each of its 31 frames three lines of 17 points from the
// nose (x - 35, y - 18), 32 px apart out to 544 px: straight left, and 100
// degrees either side of it (down and a little right, up and a little right).
// The beam sound ends the phase.
TEST_F(Stage3BossBeams, Preview)
{
    const std::vector<Stage3Frame> log = Run(EntryFrames + 1641);
    const std::vector<const Stage3Frame*> preview = InPhase(log, Stage3BeamPreview);
    ASSERT_EQ(preview.size(), 31u);
    const Line lines[3] = {
        {190, 498, 252, 587, 756}, {90, 461, 221, -51, 221}, {349, 499, 189, 596, -313}};
    for (const Stage3Frame* frame : preview) {
        SCOPED_TRACE(frame->phaseFrame);
        ExpectLines(frame->bullets, BeamPreview, lines);
        EXPECT_EQ(frame->sound, frame->phaseFrame == 31 ? SoundEnemyBeam : 0);
    }
}

// The closing beams: 251 frames, a beam on every third frame from the third
// (83), each with the spread a degree narrower, from 99 down to 17, and one
// orange spark at the nose. The lines are 31 px apart out to 527 px.
TEST_F(Stage3BossBeams, ClosingBeams)
{
    const std::vector<Stage3Frame> log = Run(EntryFrames + FirstCycleFrames);
    const std::vector<const Stage3Frame*> closing = InPhase(log, Stage3ClosingBeams);
    ASSERT_EQ(closing.size(), 251u);
    std::vector<int> beamFrames, spreads;
    for (const Stage3Frame* frame : closing) {
        if (frame->bullets.empty()) {
            EXPECT_TRUE(frame->effects.empty());
            continue;
        }
        SCOPED_TRACE(frame->phaseFrame);
        beamFrames.push_back(frame->phaseFrame);
        const int spread = frame->boss.work14;
        spreads.push_back(spread);
        // Wrapped by 359: 100 degrees clockwise of left is 349, not 350.
        const int upper = spread > 90 ? 449 - spread : 90 - spread;
        EXPECT_EQ(Headings(*frame), (std::vector<int>{90 + spread, 90, upper}));
        ASSERT_EQ(frame->effects.size(), 1u);
        const Effect& spark = frame->effects[0];
        EXPECT_EQ(spark.kind, SparkOrange);
        EXPECT_EQ(spark.x, 493);
        EXPECT_EQ(spark.y, 221);
        EXPECT_GE(spark.life, 5);
        EXPECT_LE(spark.life, 20);
        EXPECT_GE(spark.dx, -7);
        EXPECT_LE(spark.dx, 7);
        EXPECT_GE(spark.dy, -7);
        EXPECT_LE(spark.dy, 7);
    }
    std::vector<int> expectedFrames, expectedSpreads;
    for (int n = 1; n <= 83; n++) {
        expectedFrames.push_back(3 * n);
        expectedSpreads.push_back(100 - n);
    }
    EXPECT_EQ(beamFrames, expectedFrames);
    EXPECT_EQ(spreads, expectedSpreads);
    const Line first[3] = {
        {189, 497, 251, 575, 741}, {90, 462, 221, -34, 221}, {350, 498, 190, 584, -297}};
    ExpectLines(closing[2]->bullets, BeamSegment, first);
    // The beam tick runs on: the sweep fires in its first frame.
    EXPECT_EQ(closing.back()->boss.work10, 2);
}

// The sweep: 501 frames, a beam on every third frame from the first (167),
// the spread held at 17. After each beam the beams turn a degree: 26 steps up
// (clockwise), 11 still, 51 down, 11 still, 26 up, then they hold, a degree
// clockwise of where they began; the picture turns with them.
TEST_F(Stage3BossBeams, SweepingBeams)
{
    keepDraws = true;
    const std::vector<Stage3Frame> log = Run(EntryFrames + FirstCycleFrames);
    const std::vector<const Stage3Frame*> sweep = InPhase(log, Stage3SweepingBeams);
    ASSERT_EQ(sweep.size(), 501u);
    std::vector<const Stage3Frame*> beams;
    for (const Stage3Frame* frame : sweep) {
        if (frame->bullets.empty())
            continue;
        EXPECT_EQ(frame->phaseFrame % 3, 1) << frame->phaseFrame;
        EXPECT_EQ(frame->effects.size(), 1u) << frame->phaseFrame;
        beams.push_back(frame);
    }
    ASSERT_EQ(beams.size(), 167u);
    struct Case {
        int beam;   // from 1
        int offset; // of the beams' angle before this beam's turn
    };
    const Case cases[] = {{1, 0},    {2, -1},   {26, -25}, {27, -26}, {37, -26},
                          {38, -26}, {39, -25}, {88, 24},  {89, 25},  {99, 25},
                          {100, 25}, {101, 24}, {125, 0},  {126, -1}, {167, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beam);
        const Stage3Frame& frame = *beams[c.beam - 1];
        EXPECT_EQ(Headings(frame),
                  (std::vector<int>{107 + c.offset, 90 + c.offset, 73 + c.offset}));
    }
    // The picture turns the other way round the beams' angle: clockwise when
    // the beams turn clockwise.
    for (const Stage3Frame* frame : beams)
        ASSERT_EQ(frame->boss.work9 + frame->boss.work15, 0) << frame->phaseFrame;
    EXPECT_EQ(BossPicture(*beams[26])->angle, Turn(26));
    EXPECT_EQ(BossPicture(*beams[88])->angle, Turn(-25));
    EXPECT_EQ(sweep.back()->boss.work9, 1);
    EXPECT_EQ(sweep.back()->boss.work15, -1);
    EXPECT_EQ(sweep.back()->boss.work12, 5);
    const Line last[3] = {
        {106, 463, 229, -13, 366}, {89, 462, 220, -33, 211}, {72, 463, 211, -8, 58}};
    ExpectLines(beams.back()->bullets, BeamSegment, last);
}

// From the second cycle on, the closing beams start a degree clockwise of the
// preview, which takes the picture's angle, set anew before the climbs; the
// sweep of that cycle ends the same way as the first.
TEST_F(Stage3BossBeams, SecondCycleBeamsLieADegreeOff)
{
    const std::vector<Stage3Frame> log = Run(EntryFrames + FirstCycleFrames + CycleFrames);
    for (int cycle = 0; cycle < 2; cycle++) {
        SCOPED_TRACE(cycle);
        const int off = cycle == 0 ? 0 : -1;
        EXPECT_EQ(Headings(*InPhase(log, Stage3BeamPreview, cycle).front()),
                  (std::vector<int>{190, 90, 349}));
        const std::vector<const Stage3Frame*> closing = InPhase(log, Stage3ClosingBeams, cycle);
        EXPECT_EQ(Headings(*closing[2]), (std::vector<int>{189 + off, 90 + off, 350 + off}));
        EXPECT_EQ(Headings(*closing[248]), (std::vector<int>{107 + off, 90 + off, 73 + off}));
        const Stage3Frame& swept = *InPhase(log, Stage3SweepingBeams, cycle).back();
        EXPECT_EQ(swept.boss.work15, -1);
        EXPECT_EQ(swept.boss.work9, 1);
    }
}

// The preview with 68 bullet slots taken: line 0 whole, line 1 cut to its 16
// nearest points, line 2 missing, nothing else disturbed. The bullet pass
// frees the preview again in the same frame.
TEST_F(Stage3BossBeams, PreviewMeetingAFullTable)
{
    SpawnCode(CodeBoss3);
    Enemy& boss = enemies[0];
    boss.phase = Stage3BeamPreview;
    boss.x = 528;
    boss.y = 239;
    boss.work9 = 0;
    boss.work14 = 100;
    boss.work10 = 0;
    for (int slot = 0; slot < 68; slot++) {
        enemyBullets[slot].active = 1;
        enemyBullets[slot].kind = BulletSlow;
        enemyBullets[slot].heading = 0;
        enemyBullets[slot].x = 1000; // off screen: gone in the bullet pass
    }
    Frame();
    std::vector<int> headings;
    for (int slot = 68; slot < EnemyBulletCount; slot++) {
        ASSERT_EQ(enemyBullets[slot].active, 1);
        ASSERT_EQ(enemyBullets[slot].kind, BeamPreview);
        headings.push_back(enemyBullets[slot].heading);
    }
    std::vector<int> expected(17, 190);
    expected.insert(expected.end(), 16, 90);
    EXPECT_EQ(headings, expected);
    EXPECT_EQ(enemyBullets[84].x, 587);
    EXPECT_EQ(enemyBullets[85].x, 461);
    EXPECT_EQ(enemyBullets[100].x, -19);
    UpdateEnemyBullets();
    EXPECT_EQ(LiveBullets(), 0);
}

} // namespace
