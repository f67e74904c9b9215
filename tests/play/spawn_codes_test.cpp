/*
 * Checks what each spawn code writes into the enemy table: the type constants of every group, the
 * start position, frame and work words of chosen members, the ring layout of codes 82 to 84, the
 * fixed slots the boss codes use, a nearly full table and codes that spawn nothing. Before each
 * case the fixture fills every slot with a repeated byte and marks it free, so any word a code
 * leaves reads back as Old. Tests that loop over codes call SetUp again so each code meets the
 * same table. ExpectMember then compares one slot against a Member, where an empty work word means
 * the code must not have written it.
 */
#include "common/enemy_sets.h"
#include "common/records.h"
#include "common/trig.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

// Matches what memset with 0x5a leaves in each 32-bit word, so equality with Old shows the spawn
// never wrote that word.
constexpr int Old = 0x5a5a5a5a; // every word of every slot before the spawn

class SpawnCodes : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ZeroAllRecords();
        BuildTrigTables();
        for (Enemy& enemy : enemies) {
            std::memset(&enemy, 0x5a, sizeof enemy);
            // Only the state is reset after the fill: the table counts as empty while every other
            // word still carries the pattern.
            enemy.state = EnemyFree;
        }
    }
};

// The constants every member of a code's groups gets, group by group, and how
// many members each group has.
struct Group {
    // count members in a row share the other six values; members of later groups follow in the
    // next slots.
    int count, type, hp, drawClass, halfW, halfH, killScore;
};
struct CodeGroups {
    int code;
    std::vector<Group> groups;
};

// The helper lambdas differ only in count, so codes that mix rocks and escorts can list them group
// by group in slot order, e.g. code 57 puts its rock in slot 0 and its escort in slot 1.
std::vector<CodeGroups> SpawningCodes()
{
    auto rocks = [](int n) { return Group{n, Drifter, 9999999, DrawObstacle, 35, 35, 10}; };
    auto halfRocks = [](int n) { return Group{n, Drifter, 9999999, DrawObstacleHalf, 17, 17, 10}; };
    auto smallRocks = [](int n) { return Group{n, Drifter, 9999999, DrawObstacleSmall, 8, 8, 10}; };
    auto escorts = [](int n) { return Group{n, SpiralShooter, 16, DrawSpiralShooter, 30, 30, 50}; };
    return {
        {9, {{1, CurlFlyer, 4, DrawFlyer, 30, 30, 10}}},
        {10, {{1, UTurnFlyer, 4, DrawFlyer, 30, 30, 10}}},
        {11, {{1, UTurnFlyer, 4, DrawFlyer, 30, 30, 10}}},
        {12, {{1, ItemCarrier, 4, DrawItemCarrier, 28, 28, 10}}},
        {13, {{1, ItemCarrier, 4, DrawItemCarrier, 28, 28, 10}}},
        {14, {{1, ItemCarrier, 4, DrawItemCarrier, 28, 28, 10}}},
        {15, {{6, PassShooter, 6, DrawPassShooter, 30, 30, 10}}},
        {16, {{6, PassShooter, 6, DrawPassShooter, 30, 30, 10}}},
        {17, {{4, DescendingGunship, 6, DrawGunship, 35, 35, 15}}},
        {18, {{4, AscendingGunship, 6, DrawGunship, 35, 35, 15}}},
        {19, {{6, LoopingShooterLeft, 10, DrawLoopingShooter, 35, 35, 20}}},
        {20, {{6, LoopingShooterRight, 10, DrawLoopingShooter, 35, 35, 20}}},
        {21, {{2, Carrier, 39, DrawCarrier, 43, 55, 50}}},
        {22, {{1, ArcFlyer, 4, DrawArcFlyer, 30, 30, 10}}},
        {23, {{1, ArcFlyerRight, 4, DrawArcFlyer, 30, 30, 10}}},
        {24, {{1, QuickArcFlyerLeft, 4, DrawArcFlyer, 30, 30, 10}}},
        {25, {rocks(5)}},
        {26, {{1, ArcFlyerLeft, 4, DrawCurveFlyer, 30, 30, 10}}},
        {27, {{1, ArcFlyerLeft, 4, DrawCurveFlyer, 30, 30, 10}}},
        {28, {{2, SCurveFlyer, 4, DrawCurveFlyer, 30, 30, 10}}},
        {29, {{2, DoubleArcFlyer, 4, DrawCurveFlyer, 30, 30, 10}}},
        {50, {{1, SpinTurretDown, 51, DrawSpinTurret, 30, 30, 100}}},
        {51, {{1, SpinTurretUp, 51, DrawSpinTurret, 30, 30, 100}}},
        {52, {{1, SpinTurretRight, 51, DrawSpinTurret, 30, 30, 100}}},
        {53, {rocks(3)}},
        {54, {rocks(2)}},
        {55, {rocks(2)}},
        {56, {{2, SwervingDrifter, 9999999, DrawObstacle, 35, 35, 10}}},
        {57, {rocks(1), escorts(1)}},
        {58, {rocks(1), escorts(1)}},
        {59, {rocks(5), escorts(3)}},
        {60, {{1, RingGunner, 30, DrawRingGunner, 30, 35, 100}}},
        {61, {{1, RingGunner, 30, DrawRingGunner, 30, 35, 100}}},
        {62, {{1, RingGunner, 30, DrawRingGunner, 30, 35, 100}}},
        {63, {halfRocks(2)}},
        {64, {halfRocks(6)}},
        {65, {halfRocks(6)}},
        {66, {smallRocks(6)}},
        {67, {smallRocks(6)}},
        {68, {{1, Drifter, 9999999, DrawObstacleGiant, 120, 120, 10}, escorts(2)}},
        {70, {{1, FlybyShip, 9999999, DrawBigShip, 8, 8, 10}}},
        {71, {{1, DroneLauncherDown, 10, DrawDroneLauncher, 30, 30, 100}}},
        {72, {{1, DroneLauncherUp, 10, DrawDroneLauncher, 30, 30, 100}}},
        {73, {{7, WaveShooterLeft, 7, DrawWaveShooter, 30, 30, 20}}},
        {74, {{7, WaveShooterRight, 7, DrawWaveShooter, 30, 30, 20}}},
        {75, {{1, Stage3Boss, 3900, DrawBigShip, 36, 46, 5000}}},
        {77, {{2, SideGunshipLeft, 20, DrawSideGunship, 30, 40, 200}}},
        {78, {{2, SideGunshipLeft, 20, DrawSideGunship, 30, 40, 200}}},
        {79, {{2, SideGunshipRight, 20, DrawSideGunship, 30, 40, 200}}},
        {80, {{2, VerticalGunship, 20, DrawSideGunship, 30, 40, 200}}},
        {81, {{3, SlowCurver, 4, DrawArcFlyer, 30, 30, 20}}},
        {82, {{10, SpiralDiver, 5, DrawCentreDiver, 30, 30, 80}}},
        {83, {{10, CentreCrosser, 5, DrawCentreDiver, 30, 30, 80}}},
        {84, {{10, CentreCrosser, 5, DrawCentreDiver, 30, 30, 80}}},
        {85, {{6, LoopDrifterLeft, 10, DrawLoopingShooter, 35, 35, 20}}},
        {86, {{6, LoopDrifterRight, 10, DrawLoopingShooter, 35, 35, 20}}},
        {87, {{1, HeavyGunshipDive, 40, DrawHeavyGunship, 30, 39, 550}}},
        {88, {{1, HeavyGunshipDown, 40, DrawHeavyGunship, 30, 39, 550}}},
        {89, {{1, HeavyGunshipUp, 40, DrawHeavyGunship, 30, 39, 550}}},
    };
}

// Into an empty table the members take slots 0, 1, ... in member order, each
// alive with its type's constants, phase 0 and the lock words cleared.
TEST_F(SpawnCodes, EveryCodeSendsItsGroupsWithTheirConstants)
{
    for (const CodeGroups& c : SpawningCodes()) {
        SCOPED_TRACE(c.code);
        // The fixture ran SetUp once before the test; calling it again gives each code a freshly
        // filled, empty table.
        SetUp();
        EXPECT_TRUE(SpawnCode(c.code));
        int slot = 0;
        for (const Group& group : c.groups) {
            // slot is not reset between groups, so a second group starts right after the first
            // group's last member.
            for (int j = 0; j < group.count; j++, slot++) {
                const Enemy& enemy = enemies[slot];
                EXPECT_EQ(enemy.state, EnemyAlive) << slot;
                EXPECT_EQ(enemy.type, group.type) << slot;
                EXPECT_EQ(enemy.hp, group.hp) << slot;
                EXPECT_EQ(enemy.drawClass, group.drawClass) << slot;
                EXPECT_EQ(enemy.halfW, group.halfW) << slot;
                EXPECT_EQ(enemy.halfH, group.halfH) << slot;
                EXPECT_EQ(enemy.killScore, group.killScore) << slot;
                EXPECT_EQ(enemy.phase, 0);
                EXPECT_EQ(enemy.lockPending, 0);
                EXPECT_EQ(enemy.lockAge, 0);
                int32_t oldTime;
                // explodeTime is read through memcpy as raw bytes, so the check compares its bit
                // pattern with Old whatever its declared type.
                std::memcpy(&oldTime, &enemy.explodeTime, sizeof oldTime);
                EXPECT_EQ(oldTime, Old) << "explodeTime is never written";
            }
        }
        // The slot after the last expected member must still be free; code 59, for example, fills
        // slots 0 to 7, so slot 8 must be free.
        EXPECT_EQ(enemies[slot].state, EnemyFree) << "one member too many";
    }
}

// The start words of one member; an empty work word is one the code leaves.
struct Member {
    int slot, x, y, frame;
    // Index i stands for work(9 + i). Trailing initializers left out are empty, so code 9's {26,
    // 0, 270, 0} checks work9 to work12 and expects work13 to work15 to still hold Old.
    std::optional<int> work[7];
};

void ExpectMember(const Member& m)
{
    SCOPED_TRACE(::testing::Message() << "slot " << m.slot);
    const Enemy& enemy = enemies[m.slot];
    EXPECT_EQ(enemy.state, EnemyAlive);
    EXPECT_EQ(enemy.x, m.x);
    EXPECT_EQ(enemy.y, m.y);
    EXPECT_EQ(enemy.frame, m.frame);
    // Copied into an array so the loop can match each word to its index in Member::work.
    const int32_t words[] = {enemy.work9,  enemy.work10, enemy.work11, enemy.work12,
                             enemy.work13, enemy.work14, enemy.work15};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(words[i], m.work[i].value_or(Old)) << "work" << 9 + i;
}

struct StartCase {
    int code;
    std::vector<Member> members;
};

TEST_F(SpawnCodes, StartWords)
{
    const std::vector<StartCase> cases = {
        // A pair from the right, upper half; work13 .. 15 keep the old words.
        {28, {{0, 680, 50, 0, {270, 0, 180, 0, 0}}, {1, 720, 180, 0, {270, 0, 180, 0, 0}}}},
        {9, {{0, -40, 100, 0, {26, 0, 270, 0}}}},
        {12, {{0, 500, 510, 0, {0, 0, 1, 0, DrawItemOption}}}},
        {15,
         {{0, 680, 400, 0, {270, 3, 0, 0, 0}},
          {3, 980, 240, 3, {270, 3, 0, 0, 0}},
          {5, 1180, 360, 5, {270, 3, 0, 0, 0}}}},
        {17, {{0, 330, -20, 0, {7, 0, 0, 20, 0}}, {3, 570, -930, 0, {46, 0, 0, 71, 0}}}},
        {18, {{0, 490, 480, 0, {7, 0, 0, 20, 0}}, {3, 410, 1410, 0, {46, 0, 0, 71, 0}}}},
        {20, {{4, -760, 180, 0, {160, 0, 1, 0, 0, 0, 0}}}},
        {21, {{1, 800, 410, 0, {12, 0, -1, 0, 0, 0, 0}}}},
        {25, {{4, 1420, 415, 12, {10, 0, 0, -3, 0}}}},
        {56, {{1, 1000, 410, 3, {150, 0, 0, -4, -1}}}},
        {59,
         {{4, 2060, 250, 3, {270, 0, 0, -2, 0}},
          {5, 1470, 120, 0, {270, 0, 0, 0, 0, 0}},
          {7, 2150, 250, 0, {270, 0, 0, 0, 0, 0}}}},
        // The giant rock, and behind it two escorts with their streams started
        // at 20 and 100 degrees.
        {68,
         {{0, 850, 240, 0, {270, 0, 0, -2, 0}},
          {1, 1000, 140, 0, {270, 0, 0, 0, 0, 0}},
          {2, 1000, 340, 0, {270, 0, 0, 20, 0, 100}}}},
        {70, {{0, 350, 300, 19, {180, 0, 0, 0, 0, 0, 0}}}},
        {73, {{6, 950, 350, 6, {0, 0, 0, 10, 0}}}},
        {74, {{2, -210, 200, 2, {180, 0, 0, 10, 0}}}},
        {79, {{1, -580, 180, 0, {180, -1, 25, 0, 0}}}},
        // One far above the screen, one far below.
        {80, {{0, 700, -550, 0, {270, 0, 27, 0, 0, 0}}, {1, 550, 680, 0, {90, 0, 18, 1, 0, 0}}}},
        {81, {{2, 810, -20, 0, {309, 0, 141, 0, 0, 0}}}},
        {87, {{0, 1290, 100, 0, {0, 39, 0, 0, 0, 0, 0}}}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.code);
        SetUp();
        // The return value is not checked here; EveryCodeSendsItsGroupsWithTheirConstants covers
        // it.
        SpawnCode(c.code);
        for (const Member& m : c.members)
            ExpectMember(m);
    }
}

// Ten members 390 pixels out from the centre, each where its heading leads
// straight through the centre; the products truncate toward zero.
TEST_F(SpawnCodes, RingsOnTheirCircle)
{
    // Expected x and y of member j; member 0 stands 390 below the centre (320, 240) at y 630 and
    // member 5 stands 390 above it at y -150.
    const int x[] = {320, 549, 690, 690, 549, 320, 90, -50, -50, 90};
    const int y[] = {630, 555, 360, 119, -75, -150, -75, 119, 360, 555};
    // The expected work11 of each member.
    const int turn[] = {90, 126, 162, 198, 234, 270, 306, 342, 19, 55};
    for (int code : {82, 83, 84}) {
        SCOPED_TRACE(code);
        SetUp();
        SpawnCode(code);
        for (int j = 0; j < 10; j++) {
            SCOPED_TRACE(j);
            // The reach: 390 for the divers; the crossers' own spacings.
            int reach = 390;
            // Code 83 adds 70 per member plus 200 for some; member 3 gets 390 + 210 + 200 = 800.
            if (code == 83)
                reach = 390 + 70 * j + (j == 0 || j == 3 || j == 4 || j == 6 || j == 8 ? 200 : 0);
            // Code 84 adds 80 per member plus 150 for members 3, 5 and 7; member 5 gets 390 + 400
            // + 150 = 940.
            if (code == 84)
                reach = 390 + 80 * j + (j == 3 || j == 5 || j == 7 ? 150 : 0);
            // Truncating 0.3 * j gives 0 for members 0 to 3, 1 for 4 to 6 and 2 for 7 to 9; it
            // lands in work15, and only code 82 sets it.
            const int lap = code == 82 ? static_cast<int>(0.3 * j) : 0;
            ExpectMember({j, x[j], y[j], 0, {36 * j, reach, turn[j], 0, 0, 0, lap}});
        }
    }
}

// The stage-1 boss writes slots 0 to 6 whatever they hold; its core keeps
// the old work15, as do the pods.
TEST_F(SpawnCodes, Stage1BossTakesFixedSlots)
{
    // Even slots alive and odd slots exploding, so the boss is seen to overwrite slots 0 to 6
    // whatever their state, while slot 7 keeps its state and slot 8 stays free.
    for (int i = 0; i < 8; i++)
        enemies[i].state = i % 2 ? EnemyExploding : EnemyAlive;
    SpawnCode(CodeBoss1);
    EXPECT_EQ(enemies[0].type, Stage1BossCore);
    ExpectMember({0, 760, 240, 0, {0, 0, 0, 0, 0, 0}});
    for (int p = 1; p <= 6; p++) {
        EXPECT_EQ(enemies[p].type, Stage1BossPod);
        // Pod p stands at x 880 + 100p and y 15 + 88(p - 1), so pod 1 is at (980, 15) and pod 6 at
        // (1480, 455); its work14 holds p.
        ExpectMember({p, 880 + 100 * p, 15 + 88 * (p - 1), 0, {0, 0, 0, 0, 0, p}});
    }
    EXPECT_EQ(enemies[7].state, EnemyExploding);
    EXPECT_EQ(enemies[8].state, EnemyFree);
}

// Slot 1 is written twice: first as a pod, then as the core.
TEST_F(SpawnCodes, Stage2BossWritesSlotOneTwice)
{
    // Both slots are occupied beforehand; the code writes slots 0 to 2 regardless.
    enemies[1].state = EnemyExploding;
    enemies[2].state = EnemyAlive;
    SpawnCode(CodeBoss2);
    const int types[] = {Stage2BossPod, Stage2BossCore, Stage2BossPod};
    const int hps[] = {999999, 2300, 999999};
    for (int slot = 0; slot < 3; slot++) {
        EXPECT_EQ(enemies[slot].type, types[slot]);
        EXPECT_EQ(enemies[slot].hp, hps[slot]);
        // work14 is 2 only in slot 2; the other two slots expect 0 there.
        ExpectMember({slot, 800, 240, 0, {0, 0, 0, 0, 0, slot == 2 ? 2 : 0, 0}});
    }
    // Only slot 1 is checked for the boss's draw class, since its second write, as the core, is
    // the one that stays.
    EXPECT_EQ(enemies[1].drawClass, DrawStage2Boss);
    EXPECT_EQ(enemies[3].state, EnemyFree);
}

// The stage-3 boss takes the first free slot like any group.
TEST_F(SpawnCodes, Stage3BossTakesTheFirstFreeSlot)
{
    enemies[0].state = EnemyAlive;
    // An exploding slot counts as taken, so the first free slot is 2.
    enemies[1].state = EnemyExploding;
    SpawnCode(CodeBoss3);
    EXPECT_EQ(enemies[2].type, Stage3Boss);
    ExpectMember({2, 740, 240, 19, {0, 0, 0, 0, 0, 0, 0}});
}

// A group that meets a full table loses the members that find no slot; the
// ones that do find one keep their member order.
TEST_F(SpawnCodes, GroupMeetingAFullTable)
{
    for (Enemy& enemy : enemies)
        enemy.state = EnemyAlive;
    // Only slots 10 and 20 are free, and code 15 sends six members.
    enemies[10].state = EnemyFree;
    enemies[20].state = EnemyFree;
    EXPECT_TRUE(SpawnCode(15));
    // The first member takes slot 10 with member 0's start words, and the second takes slot 20
    // with member 1's (x 780, y 120, frame 1). The other four members are dropped, yet SpawnCode
    // still reports that it spawned.
    ExpectMember({10, 680, 400, 0, {270, 3, 0, 0, 0}});
    ExpectMember({20, 780, 120, 1, {270, 3, 0, 0, 0}});
    for (const Enemy& enemy : enemies)
        EXPECT_EQ(enemy.state, EnemyAlive);
}

TEST_F(SpawnCodes, CodesThatSendNothing)
{
    // SetUp is not called again between codes, so checking slot 0 after each code shows that this
    // code and every code before it left the table empty.
    for (int code : {0, 1, 5, 30, 32, 40, 49, 76, 90, -3}) {
        EXPECT_FALSE(SpawnCode(code)) << code;
        EXPECT_EQ(enemies[0].state, EnemyFree);
    }
}

} // namespace
