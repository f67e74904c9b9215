// The stage-3 boss: its entry, the phases' lengths and end points over two
// cycles, its pictures and turn, the boomerang fan, the swooper waves, the
// dive volleys, the spray columns, the rotating cross and its death.
#include "common/effects.h"
#include "play/enemies/swoopers.h"
#include "play/stage3_boss_fixture.h"

#include <cstring>
#include <string>

namespace {

using Stage3Boss = Stage3BossTest;

constexpr EnemyConstants bossSwooper{BossSwooper, 6, DrawSwooper, 20, 10, 10};

struct PhaseCase {
    int phase;
    int frames;
    int endX, endY; // after the phase's last step
};

// Each phase's length and where it leaves the boss. The first cycle starts
// from the entry's y 240; from the second on the boss starts at y 239, so it
// sinks a pixel less, climbs to y 62 and dives a frame longer, and rises a
// frame longer back to y 239.
TEST_F(Stage3Boss, PhaseTimingsAndPositions)
{
    const int frames = EntryFrames + FirstCycleFrames + 2 * CycleFrames;
    const std::vector<Stage3Frame> log = Run(frames);
    const PhaseCase first[] = {
        {1, 31, 528, 240},   {2, 1, 528, 240},   {3, 31, 528, 240},   {4, 40, 528, 240},
        {5, 31, 528, 240},   {6, 16, 528, 240},  {7, 171, 528, 411},  {8, 16, 528, 411},
        {9, 116, 64, 63},    {10, 189, 64, 441}, {11, 116, 528, 93},  {12, 161, 528, 415},
        {13, 16, 528, 415},  {14, 16, 528, 415}, {15, 176, 528, 239}, {16, 451, 528, 239},
        {17, 16, 528, 239},  {18, 16, 528, 239}, {19, 31, 528, 239},  {20, 251, 528, 239},
        {21, 501, 528, 239}, {22, 16, 528, 239}, {23, 40, 528, 239},
    };
    const PhaseCase later[] = {
        {1, 31, 528, 239},   {2, 1, 528, 239},   {3, 31, 528, 239},   {4, 40, 528, 239},
        {5, 31, 528, 239},   {6, 16, 528, 239},  {7, 171, 528, 410},  {8, 16, 528, 410},
        {9, 116, 64, 62},    {10, 190, 64, 442}, {11, 116, 528, 94},  {12, 161, 528, 416},
        {13, 16, 528, 416},  {14, 16, 528, 416}, {15, 177, 528, 239}, {16, 451, 528, 239},
        {17, 16, 528, 239},  {18, 16, 528, 239}, {19, 31, 528, 239},  {20, 251, 528, 239},
        {21, 501, 528, 239}, {22, 16, 528, 239}, {23, 40, 528, 239},
    };
    auto check = [&](const PhaseCase& c, int cycle) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " cycle " << cycle);
        const std::vector<const Stage3Frame*> in = InPhase(log, c.phase, cycle);
        ASSERT_EQ(static_cast<int>(in.size()), c.frames);
        EXPECT_EQ(in.back()->boss.x, c.endX);
        EXPECT_EQ(in.back()->boss.y, c.endY);
        EXPECT_EQ(in.front()->frame, in.back()->frame - c.frames + 1);
        EXPECT_EQ(in.back()->boss.phase, c.phase == 23 ? 1 : c.phase + 1);
    };
    check({0, EntryFrames, 528, 240}, 0);
    for (const PhaseCase& c : first)
        check(c, 0);
    for (int cycle = 1; cycle <= 2; cycle++) {
        for (const PhaseCase& c : later)
            check(c, cycle);
    }
    EXPECT_EQ(InPhase(log, 1, 1).front()->frame, EntryFrames + FirstCycleFrames + 1);
    EXPECT_EQ(InPhase(log, 1, 2).front()->frame, EntryFrames + FirstCycleFrames + CycleFrames + 1);
    EXPECT_EQ(log.back().boss.phase, 1);
    // It never leaves the screen by itself.
    for (const Stage3Frame& frame : log)
        ASSERT_EQ(frame.boss.state, EnemyAlive) << frame.frame;
}

// The entry: 2 px a frame from x 740, ending on the first frame below x 530.
// Then 31 frames of waiting, the fan, 31 more, and the first change of form
// with sound 1.
TEST_F(Stage3Boss, EntryFanAndOpeningSound)
{
    const std::vector<Stage3Frame> log = Run(180);
    EXPECT_EQ(log[0].boss.x, 738);
    EXPECT_EQ(log[104].boss.x, 530);
    EXPECT_EQ(log[104].boss.phase, 0);
    EXPECT_EQ(log[105].boss.x, 528);
    EXPECT_EQ(log[105].boss.phase, 1);
    std::vector<std::pair<int, int>> sounds;
    for (const Stage3Frame& frame : log) {
        if (frame.sound != 0)
            sounds.emplace_back(frame.frame, frame.sound);
    }
    EXPECT_EQ(sounds, (std::vector<std::pair<int, int>>{{138, SoundFan}, {169, SoundTransform}}));
    EXPECT_EQ(log[168].boss.phase, Stage3Open);
}

// The words of each cycle's end (the last frame of its reform) and what they
// were when the first cycle began: the sweep leaves the picture a degree
// clockwise and the beam angle a degree the other way, the spread where the
// closing left it, the sweep finished, and the boss a pixel higher.
TEST_F(Stage3Boss, WordsAfterEachCycle)
{
    const std::vector<Stage3Frame> log = Run(EntryFrames + FirstCycleFrames + CycleFrames + 1);
    struct Words {
        int x, y, frame, work9, work10, work11, work12, work13, work14, work15;
        bool operator==(const Words&) const = default;
    };
    auto words = [](const Enemy& b) {
        return Words{b.x,      b.y,      b.frame,  b.work9,  b.work10,
                     b.work11, b.work12, b.work13, b.work14, b.work15};
    };
    EXPECT_EQ(words(InPhase(log, 0).back()->boss), (Words{528, 240, 19, 0, 0, 0, 0, 0, 0, 0}));
    for (int cycle = 0; cycle < 2; cycle++) {
        SCOPED_TRACE(cycle);
        EXPECT_EQ(words(InPhase(log, 23, cycle).back()->boss),
                  (Words{528, 239, 19, 1, 0, 0, 5, 0, 17, -1}));
    }
    EXPECT_EQ(log.back().cycle, 2);
}

// The pictures 180_(11 + frame), turned by work9: closed, open, turned for the
// climbs, with the beam ports, and back, at the ends of the phases that change
// them; and the turn of the climbs, 2 degrees a frame after their 26th frame.
TEST_F(Stage3Boss, PicturesAndTurn)
{
    keepDraws = true;
    const std::vector<Stage3Frame> log = Run(EntryFrames + FirstCycleFrames + 10);
    struct Case {
        int phase, phaseFrame, number, degrees;
    };
    const Case cases[] = {
        {0, 1, 30, 0},
        {4, 1, 30, 0},
        {4, 2, 29, 0},
        {4, 39, 11, 0},
        {4, 40, 47, 0},
        {6, 2, 48, 0},
        {6, 16, 54, 0},
        {8, 16, 39, 359},
        // The climb's pictures step on the swooper counter's tick, left at 5
        // by the sinking: the first step comes at once.
        {9, 1, 40, 359},
        {9, 2, 40, 359},
        {9, 3, 41, 359},
        {9, 13, 46, 359},
        {9, 26, 46, 359},
        {9, 27, 46, 357},
        {9, 116, 46, 180},
        {11, 26, 46, 180},
        {11, 27, 46, 178},
        {11, 116, 46, 0},
        {13, 16, 47, 0},
        {14, 16, 54, 0},
        {17, 16, 31, 0},
        {18, 16, 38, 0},
        {22, 15, 31, 1},
        {22, 16, 11, 1},
        {23, 40, 30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " frame " << c.phaseFrame);
        const Stage3Frame& frame = *InPhase(log, c.phase)[c.phaseFrame - 1];
        const DrawCall* picture = BossPicture(frame);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->picture, PictureName(180, c.number));
        EXPECT_EQ(picture->angle, Turn(c.degrees));
        EXPECT_EQ(picture->scale, 1.0);
        EXPECT_EQ(picture->x, frame.boss.x);
        EXPECT_EQ(picture->y, frame.boss.y);
    }
    // The next cycle starts turned by the degree the sweep left.
    EXPECT_EQ(BossPicture(log.back())->angle, Turn(1));
}

// Seven boomerangs at the boss, spreading 6, 4, 2, 0, -2, -4, -6 px a frame,
// in that order whatever slots they find.
TEST_F(Stage3Boss, BoomerangFan)
{
    enemySteps[BossSwooper] = nullptr;
    SpawnCode(CodeBoss3);
    Enemy& boss = enemies[0];
    boss.phase = Stage3BoomerangFan;
    boss.x = 528;
    for (int slot : {0, 2, 3, 7})
        enemyBullets[slot].active = 1;
    Frame();
    EXPECT_EQ(gameState.soundRequest, SoundFan);
    EXPECT_EQ(boss.phase, Stage3WaitToOpen);
    const int slots[] = {1, 4, 5, 6, 8, 9, 10};
    for (int j = 0; j < 7; j++) {
        SCOPED_TRACE(j);
        const EnemyBullet& bullet = enemyBullets[slots[j]];
        EXPECT_EQ(bullet.active, 1);
        EXPECT_EQ(Seen(bullet), (BulletSeen{BulletBoomerang, 528, 240, 5, 5, 0, Old, -15, Old}));
        EXPECT_EQ(bullet.yStep, 6 - 2 * j);
    }
    EXPECT_EQ(enemyBullets[11].active, 0);
}

// The three swooper waves of a cycle: 19 while the boss sinks, 20 while it
// rises and 50 with the cross, every 9 frames from each wave's second frame,
// 25 px ahead of the boss and 20 above where it stood before the frame's move.
// The counter gives the vertical speeds -2, -1, 0, 1, 2, 3, -3, -2, ...; the
// fold-out before the rise starts it again, and the 70 launches of the rise
// and the cross bring it round to 0 for the next cycle.
TEST_F(Stage3Boss, SwooperWaves)
{
    const std::vector<Stage3Frame> log = Run(EntryFrames + FirstCycleFrames + CycleFrames);
    struct Wave {
        int phase, launches, climbShift; // the first launch's place in the climb run
        int moveY;                       // the boss's move after the launch
    };
    const Wave waves[] = {{7, 19, 0, 1}, {15, 20, 0, -1}, {16, 50, 20, 0}};
    for (int cycle = 0; cycle < 2; cycle++) {
        for (const Wave& wave : waves) {
            SCOPED_TRACE(testing::Message() << "phase " << wave.phase << " cycle " << cycle);
            std::vector<int> launchFrames, climbs;
            for (const Stage3Frame* frame : InPhase(log, wave.phase, cycle)) {
                if (frame->swoopers.empty())
                    continue;
                ASSERT_EQ(frame->swoopers.size(), 1u);
                EXPECT_EQ(frame->sound, SoundSwooperLaunch);
                const Enemy& swooper = frame->swoopers[0];
                launchFrames.push_back(frame->phaseFrame);
                climbs.push_back(swooper.work13);
                EXPECT_EQ(swooper.x, frame->boss.x + 25);
                EXPECT_EQ(swooper.y, frame->boss.y - wave.moveY - 20);
                ExpectLaunched(swooper, bossSwooper, {0, 0, 0, -10, swooper.work13, Old, Old});
            }
            std::vector<int> expectedFrames, expectedClimbs;
            for (int n = 0; n < wave.launches; n++) {
                expectedFrames.push_back(2 + 9 * n);
                expectedClimbs.push_back((n + wave.climbShift + 1) % 7 - 3);
            }
            EXPECT_EQ(launchFrames, expectedFrames);
            EXPECT_EQ(climbs, expectedClimbs);
        }
    }
}

// With every enemy slot taken a launch makes nothing, but its sound comes and
// the counter moves on.
TEST_F(Stage3Boss, SwooperLaunchWithFullEnemyTable)
{
    SpawnCode(CodeBoss3);
    Enemy& boss = enemies[0];
    boss.phase = Stage3SwoopersDown;
    boss.work10 = 1;
    for (int slot = 1; slot < EnemyCount; slot++)
        enemies[slot].state = EnemyExploding;
    Frame();
    EXPECT_EQ(gameState.soundRequest, SoundSwooperLaunch);
    EXPECT_EQ(boss.work11, 1);
    EXPECT_EQ(boss.y, 241);
    EXPECT_EQ(LiveEnemies(BossSwooper), 0);
}

// Six dive volleys from the left edge, every 35 frames from the dive's second
// frame, each a dart and two zigzags in opposite swing 39 px ahead of the boss
// and 10 px below it, placed after the frame's move; then the volley sound.
TEST_F(Stage3Boss, DiveVolleys)
{
    const std::vector<Stage3Frame> log = Run(EntryFrames + FirstCycleFrames + CycleFrames);
    for (int cycle = 0; cycle < 2; cycle++) {
        SCOPED_TRACE(cycle);
        std::vector<int> volleyFrames;
        for (const Stage3Frame* frame : InPhase(log, Stage3DiveVolleys, cycle)) {
            if (frame->bullets.empty())
                continue;
            SCOPED_TRACE(frame->phaseFrame);
            volleyFrames.push_back(frame->phaseFrame);
            EXPECT_EQ(frame->sound, SoundVolley);
            const int x = 103;
            const int y = (cycle == 0 ? 63 : 62) + 2 * frame->phaseFrame + 10;
            EXPECT_EQ(frame->boss.y + 10, y);
            const std::vector<BulletSeen> expected = {
                {BulletDartRight, x, y, 15, 12, 0, Old, Old, 0},
                {BulletZigzagRight, x, y, 5, 5, 0, Old, 0, Old},
                {BulletZigzagRight, x, y, 5, 5, 0, Old, 6, Old},
            };
            std::vector<BulletSeen> seen;
            for (const EnemyBullet& bullet : frame->bullets)
                seen.push_back(Seen(bullet));
            EXPECT_EQ(seen, expected);
        }
        EXPECT_EQ(volleyFrames, (std::vector<int>{2, 37, 72, 107, 142, 177}));
    }
}

// Five spray columns, every 35 frames from the phase's second frame: ten
// sprays 12 px apart from 50 px above the boss, bent left by 4 and 8 px in
// the middle, on headings 158 down to 23, so the column folds together ahead.
TEST_F(Stage3Boss, SprayColumns)
{
    const std::vector<Stage3Frame> log = Run(EntryFrames + FirstCycleFrames);
    const int bend[10] = {0, 0, -4, -4, -8, -8, -4, -4, 0, 0};
    std::vector<int> columnFrames;
    for (const Stage3Frame* frame : InPhase(log, Stage3SprayColumns)) {
        if (frame->bullets.empty())
            continue;
        SCOPED_TRACE(frame->phaseFrame);
        columnFrames.push_back(frame->phaseFrame);
        EXPECT_EQ(frame->sound, SoundLaunch);
        const int y = 93 + 2 * frame->phaseFrame;
        ASSERT_EQ(frame->bullets.size(), 10u);
        for (int j = 0; j < 10; j++) {
            EXPECT_EQ(Seen(frame->bullets[j]),
                      (BulletSeen{BulletSpray, 506 + bend[j], y - 50 + 12 * j, 2, 2, 0,
                                  158 - 15 * j, 0, Old}))
                << j;
        }
    }
    EXPECT_EQ(columnFrames, (std::vector<int>{2, 37, 72, 107, 142}));
}

// The rotating cross: every third frame of the phase, 150 in all, four sprays
// at right angles from 30 px above the boss, with the shot sound. Each cross
// turns 15 degrees further counter-clockwise; the angle and the headings wrap
// by 359, so a full turn takes 24 crosses and shifts the pattern by a degree.
TEST_F(Stage3Boss, RotatingCross)
{
    const std::vector<Stage3Frame> log = Run(EntryFrames + FirstCycleFrames);
    struct Case {
        int cross;
        int headings[4];
    };
    const Case cases[] = {
        {1, {15, 105, 195, 285}}, {2, {30, 120, 210, 300}},  {23, {345, 76, 166, 256}},
        {24, {1, 91, 181, 271}},  {25, {16, 106, 196, 286}}, {150, {96, 186, 276, 7}},
    };
    std::vector<const Stage3Frame*> crosses;
    for (const Stage3Frame* frame : InPhase(log, Stage3RotatingCross)) {
        const bool cross = frame->sound == SoundShot;
        EXPECT_EQ(cross, frame->phaseFrame % 3 == 0) << frame->phaseFrame;
        if (!cross)
            continue;
        crosses.push_back(frame);
        const std::vector<EnemyBullet>& bullets = frame->bullets;
        // No launch in a frame of a cross: a launch's sound would be lost.
        EXPECT_TRUE(frame->swoopers.empty());
        ASSERT_EQ(bullets.size(), 4u);
        for (const EnemyBullet& bullet : bullets) {
            EXPECT_EQ(Seen(bullet),
                      (BulletSeen{BulletSpray, 528, 209, 2, 2, 0, bullet.heading, 0, Old}));
        }
    }
    ASSERT_EQ(crosses.size(), 150u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cross);
        const std::vector<EnemyBullet>& bullets = crosses[c.cross - 1]->bullets;
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(bullets[j].heading, c.headings[j]) << j;
        EXPECT_EQ(crosses[c.cross - 1]->boss.work12, c.headings[0]);
    }
}

// Shot down in the middle of its cross, in a frame in which it neither fires
// nor launches: the boss explodes for 90 frames with the boss sound, 60 sparks
// and its 5000 points, and from then on it fires and launches nothing, while
// what it sent out before flies on.
TEST_F(Stage3Boss, DeathStopsTheAttacks)
{
    // The cross starts in the first cycle's frame 1128; the kill comes in its
    // 250th frame.
    const std::vector<Stage3Frame> before = Run(EntryFrames + 1127 + 249);
    ASSERT_EQ(before.back().phase, Stage3RotatingCross);
    enemySteps[BossSwooper] = savedSteps[BossSwooper];
    LaunchBossSwooper(553, 100, 1); // one in flight, in slot 1, clear of the impact
    SpawnEnemyBullet(528, 209, BulletSpray, 2, 2, {.heading = 90});
    Enemy& boss = enemies[0];
    boss.hp = 1;
    laserImpacts[0] = {.x = boss.x, .active = 1, .y = boss.y, .age = 0};
    gameState.score = 0;

    Frame();
    laserImpacts[0].active = 0;
    EXPECT_EQ(boss.state, EnemyExploding);
    EXPECT_EQ(gameState.soundRequest, SoundKillBoss);
    EXPECT_EQ(gameState.score, 5001); // the impact's point and the kill
    int sparks = 0;
    for (const Effect& effect : effects)
        sparks += effect.active == EffectLive && effect.kind == SparkOrange;
    EXPECT_EQ(sparks, 60);

    int freedIn = 0;
    for (int frame = 1; frame <= 100 && freedIn == 0; frame++) {
        const int bulletX = enemyBullets[0].x;
        gameState.soundRequest = 0;
        UpdateEnemies();
        UpdateEnemyBullets();
        EXPECT_EQ(gameState.soundRequest, 0) << frame;
        EXPECT_EQ(LiveEnemies(BossSwooper), 1) << frame;
        if (enemyBullets[0].active) {
            EXPECT_EQ(enemyBullets[0].x, bulletX - 9) << frame;
        }
        for (int slot = 1; slot < EnemyBulletCount; slot++)
            ASSERT_EQ(enemyBullets[slot].active, 0) << frame;
        if (boss.state == EnemyFree)
            freedIn = frame;
    }
    EXPECT_EQ(freedIn, 91);
    EXPECT_LT(enemies[1].x, 553);
}

} // namespace
