// What every spawning code of the stage scripts sends: the members of each
// group with their start words, and the constants of each type.
#include "common/enemy_sets.h"
#include "common/records.h"
#include "play/script/spawn_groups.h"

namespace {

// type, hp, drawClass, halfW, halfH, killScore. The rocks are one type whose
// class and box depend on the code that sends them.
constexpr EnemyConstants curlFlyer{CurlFlyer, 4, DrawFlyer, 30, 30, 10};
// Codes 10 and 11, one member each: from (80, 520) with work9 13, or from (600, -40) with work9 40
// and work11 178.
constexpr EnemyConstants uTurnFlyer{UTurnFlyer, 4, DrawFlyer, 30, 30, 10};
// Codes 12, 13 and 14 all use this type and differ only in start y, work11 and the item class in
// work13.
constexpr EnemyConstants itemCarrier{ItemCarrier, 4, DrawItemCarrier, 28, 28, 10};
// Codes 15 and 16: six members 100 apart, at x 680 to 1180 or -40 to -540, with frames 0 to 5.
constexpr EnemyConstants passShooter{PassShooter, 6, DrawPassShooter, 30, 30, 10};
// Code 17: x 330, 410, 490, 570 from Step(330, 80); work9 7, 20, 33, 46 and work12 20, 37, 54, 71.
constexpr EnemyConstants descendingGunship{DescendingGunship, 6, DrawGunship, 35, 35, 15};
// Code 18 reuses code 17's work9 and work12 steps, but its four members start at y 480 to 1410.
constexpr EnemyConstants ascendingGunship{AscendingGunship, 6, DrawGunship, 35, 35, 15};
// Code 19: six members 180 apart from x 680, with work9 0, 40, 80, 120, 160, 200.
constexpr EnemyConstants loopingShooterLeft{LoopingShooterLeft, 10, DrawLoopingShooter, 35, 35, 20};
// Code 20 mirrors code 19 from x -40 leftward and sets work11 to 1.
constexpr EnemyConstants loopingShooterRight{
    LoopingShooterRight, 10, DrawLoopingShooter, 35, 35, 20};
// Code 21: two members at x 800, y 70 and 410, with work11 1 and -1.
constexpr EnemyConstants carrier{Carrier, 39, DrawCarrier, 43, 55, 50};
constexpr EnemyConstants arcFlyer{ArcFlyer, 4, DrawArcFlyer, 30, 30, 10};
// Code 23: from (100, -50) with work9 270 and work11 180, the same words that codes 24, 26 and 27
// write.
constexpr EnemyConstants arcFlyerRight{ArcFlyerRight, 4, DrawArcFlyer, 30, 30, 10};
constexpr EnemyConstants quickArcFlyerLeft{QuickArcFlyerLeft, 4, DrawArcFlyer, 30, 30, 10};
// Codes 26 and 27, from (560, -40) and (480, -100); of the arc types, only this one takes
// DrawCurveFlyer.
constexpr EnemyConstants arcFlyerLeft{ArcFlyerLeft, 4, DrawCurveFlyer, 30, 30, 10};
constexpr EnemyConstants sCurveFlyer{SCurveFlyer, 4, DrawCurveFlyer, 30, 30, 10};
// Code 29: two members at x 680 and 720, y 250 and 380, with work9 90 against code 28's 270.
constexpr EnemyConstants doubleArcFlyer{DoubleArcFlyer, 4, DrawCurveFlyer, 30, 30, 10};
// Codes 25, 53, 54, 55, 57, 58 and 59. The four rock constants share type Drifter, hp and
// killScore; only the draw class and half sizes set them apart.
constexpr EnemyConstants rock{Drifter, 9999999, DrawObstacle, 35, 35, 10};
constexpr EnemyConstants halfRock{Drifter, 9999999, DrawObstacleHalf, 17, 17, 10};
constexpr EnemyConstants smallRock{Drifter, 9999999, DrawObstacleSmall, 8, 8, 10};
// Code 68, one member at (850, 240), sent before its two escorts at x 1000.
constexpr EnemyConstants giantRock{Drifter, 9999999, DrawObstacleGiant, 120, 120, 10};
// Code 56: a type of its own that is drawn as a rock; its members take work13 1 and -1, where code
// 55's rocks take 1 and 0.
constexpr EnemyConstants swervingDrifter{SwervingDrifter, 9999999, DrawObstacle, 35, 35, 10};
// The escorts of codes 57, 58, 59 and 68; their rows come after the rock rows, so they are placed
// once the rocks have their slots.
constexpr EnemyConstants spiralShooter{SpiralShooter, 16, DrawSpiralShooter, 30, 30, 50};
// Code 31's core goes into slot 0 and writes work9 to work14 as 0.
constexpr EnemyConstants stage1BossCore{Stage1BossCore, 1500, DrawStage1Boss, 25, 46, 1000};
// Code 31's six pods fill slots 1 to 6: x 980 to 1480 in steps of 100, y 15, 103, 191, 279, 367,
// 455, and work14 1 to 6.
constexpr EnemyConstants stage1BossPod{Stage1BossPod, 999999, DrawStage1Pod, 16, 13, 10};
constexpr EnemyConstants spinTurretDown{SpinTurretDown, 51, DrawSpinTurret, 30, 30, 100};
constexpr EnemyConstants spinTurretUp{SpinTurretUp, 51, DrawSpinTurret, 30, 30, 100};
constexpr EnemyConstants spinTurretRight{SpinTurretRight, 51, DrawSpinTurret, 30, 30, 100};
// Codes 60, 61 and 62: x 700 at y 150, 350 and 240, each with work9 310, and work10 12, 13 and 10
// in that order.
constexpr EnemyConstants ringGunner{RingGunner, 30, DrawRingGunner, 30, 35, 100};
// Code 69's core is written into slot 1 after the three pods of the row before it have filled
// slots 0 to 2.
constexpr EnemyConstants stage2BossCore{Stage2BossCore, 2300, DrawStage2Boss, 35, 58, 1500};
constexpr EnemyConstants stage2BossPod{Stage2BossPod, 999999, DrawStage2Pod, 16, 13, 10};
// Code 70: one member at (350, 300), frame 19, work9 180; it shares DrawBigShip with the stage-3
// boss, which also starts at frame 19.
constexpr EnemyConstants flybyShip{FlybyShip, 9999999, DrawBigShip, 8, 8, 10};
constexpr EnemyConstants droneLauncherDown{DroneLauncherDown, 10, DrawDroneLauncher, 30, 30, 100};
constexpr EnemyConstants droneLauncherUp{DroneLauncherUp, 10, DrawDroneLauncher, 30, 30, 100};
// Code 73: seven members in columns of two, three and two at x 750, 850 and 950, with frames 0 to
// 6 and work12 10.
constexpr EnemyConstants waveShooterLeft{WaveShooterLeft, 7, DrawWaveShooter, 30, 30, 20};
constexpr EnemyConstants waveShooterRight{WaveShooterRight, 7, DrawWaveShooter, 30, 30, 20};
// Code 75 takes the lowest free slot, unlike the fixed-slot bosses of codes 31 and 69.
constexpr EnemyConstants stage3Boss{Stage3Boss, 3900, DrawBigShip, 36, 46, 5000};
// Codes 77 and 78: two members each, the second 430 or 530 further right; both codes write work10
// as 2 and -1.
constexpr EnemyConstants sideGunshipLeft{SideGunshipLeft, 20, DrawSideGunship, 30, 40, 200};
constexpr EnemyConstants sideGunshipRight{SideGunshipRight, 20, DrawSideGunship, 30, 40, 200};
// Code 80: one member at (700, -550) with work9 270 and one at (550, 680) with work9 90.
constexpr EnemyConstants verticalGunship{VerticalGunship, 20, DrawSideGunship, 30, 40, 200};
// Code 81: x 610, 710, 810, y -180, -100, -20, work9 315, 312, 309 and work11 135, 138, 141.
constexpr EnemyConstants slowCurver{SlowCurver, 4, DrawArcFlyer, 30, 30, 20};
// Code 82: ten ring members, work10 390 for all, and work15 0, 0, 0, 0, 1, 1, 1, 2, 2, 2.
constexpr EnemyConstants spiralDiver{SpiralDiver, 5, DrawCentreDiver, 30, 30, 80};
// Codes 83 and 84: the same ring headings and turns as code 82, with a different work10 for each
// member.
constexpr EnemyConstants centreCrosser{CentreCrosser, 5, DrawCentreDiver, 30, 30, 80};
// Codes 85 and 86 repeat the placement and work words of codes 19 and 20, with these types.
constexpr EnemyConstants loopDrifterLeft{LoopDrifterLeft, 10, DrawLoopingShooter, 35, 35, 20};
constexpr EnemyConstants loopDrifterRight{LoopDrifterRight, 10, DrawLoopingShooter, 35, 35, 20};
// Codes 87, 88 and 89 each send one member at x 1290 or 1190, with work10 39.
constexpr EnemyConstants heavyGunshipDive{HeavyGunshipDive, 40, DrawHeavyGunship, 30, 39, 550};
constexpr EnemyConstants heavyGunshipDown{HeavyGunshipDown, 40, DrawHeavyGunship, 30, 39, 550};
constexpr EnemyConstants heavyGunshipUp{HeavyGunshipUp, 40, DrawHeavyGunship, 30, 39, 550};

// Zero writes 0 into the word. Keep is different: SpawnEnemy copies only written columns, so it
// skips a Keep column.
constexpr Column Zero = All(0);

// The ring members' headings through the centre and their turn a quarter on.
constexpr Column ringHeading = Step(0, 36);
// Member 0 heads 0 with turn 90, and member 3 heads 108 with turn 198; the Step above fills all
// ten headings, 36 apart.
constexpr Column ringTurn = List({90, 126, 162, 198, 234, 270, 306, 342, 19, 55});

// clang-format off
constexpr SpawnGroup spawnGroupTable[] = {
    // code, members, type: x, y, frame, {work9 .. work15}
    {9, 1, curlFlyer, All(-40), All(100), Zero, {All(26), Zero, All(270), Zero}},
    {10, 1, uTurnFlyer, All(80), All(520), Zero, {All(13), Zero, Zero, Zero, Zero}},
    {11, 1, uTurnFlyer, All(600), All(-40), Zero, {All(40), Zero, All(178), Zero, Zero}},
    // Item carriers: work11 1 rises from below, work13 is the item class it drops.
    {12, 1, itemCarrier, All(500), All(510), Zero, {Zero, Zero, All(1), Zero, All(DrawItemOption)}},
    {13, 1, itemCarrier, All(500), All(-30), Zero, {Zero, Zero, Zero, Zero, All(DrawItemExtraLife)}},
    {14, 1, itemCarrier, All(500), All(-30), Zero, {Zero, Zero, Zero, Zero, All(DrawItemBonus)}},
    // work10: signed speed.
    {15, 6, passShooter, Step(680, 100), List({400, 120, 430, 240, 70, 360}), Step(0, 1),
     {All(270), All(3), Zero, Zero, Zero}},
    {16, 6, passShooter, Step(-40, -100), List({400, 120, 430, 240, 70, 360}), Step(0, 1),
     {All(90), All(-3), Zero, Zero, Zero}},
    {17, 4, descendingGunship, Step(330, 80), List({-20, -70, -230, -930}), Zero,
     {Step(7, 13), Zero, Zero, Step(20, 17), Zero}},
    {18, 4, ascendingGunship, List({490, 330, 570, 410}), List({480, 550, 710, 1410}), Zero,
     {Step(7, 13), Zero, Zero, Step(20, 17), Zero}},
    {19, 6, loopingShooterLeft, Step(680, 180), List({100, 430, 320, 270, 180, 390}), Zero,
     {Step(0, 40), Zero, Zero, Zero, Zero, Zero, Zero}},
    {20, 6, loopingShooterRight, Step(-40, -180), List({100, 430, 320, 270, 180, 390}), Zero,
     {Step(0, 40), Zero, All(1), Zero, Zero, Zero, Zero}},
    {21, 2, carrier, All(800), List({70, 410}), Zero,
     {All(12), Zero, List({1, -1}), Zero, Zero, Zero, Zero}},
    {22, 1, arcFlyer, All(500), All(520), Zero, {All(90), Zero, Zero, Zero, Zero, Zero, Zero}},
    {23, 1, arcFlyerRight, All(100), All(-50), Zero, {All(270), Zero, All(180), Zero, Zero, Zero, Zero}},
    {24, 1, quickArcFlyerLeft, All(580), All(-50), Zero, {All(270), Zero, All(180), Zero, Zero, Zero, Zero}},
    {26, 1, arcFlyerLeft, All(560), All(-40), Zero, {All(270), Zero, All(180), Zero, Zero}},
    {27, 1, arcFlyerLeft, All(480), All(-100), Zero, {All(270), Zero, All(180), Zero, Zero}},
    {28, 2, sCurveFlyer, Step(680, 40), List({50, 180}), Zero, {All(270), Zero, All(180), Zero, Zero}},
    {29, 2, doubleArcFlyer, Step(680, 40), List({250, 380}), Zero, {All(90), Zero, Zero, Zero, Zero}},
    {50, 1, spinTurretDown, All(700), All(100), Zero, {Zero, All(15), Zero, Zero, Zero, Zero, Zero}},
    {51, 1, spinTurretUp, All(700), All(460), Zero, {Zero, All(18), Zero, Zero, Zero, Zero, Zero}},
    {52, 1, spinTurretRight, All(-80), All(0), Zero, {All(180), All(16), Zero, Zero, Zero, Zero, Zero}},
    {60, 1, ringGunner, All(700), All(150), Zero, {All(310), All(12), Zero, Zero, Zero, Zero, Zero}},
    {61, 1, ringGunner, All(700), All(350), Zero, {All(310), All(13), Zero, Zero, Zero, Zero, Zero}},
    {62, 1, ringGunner, All(700), All(240), Zero, {All(310), All(10), Zero, Zero, Zero, Zero, Zero}},
    {70, 1, flybyShip, All(350), All(300), All(19), {All(180), Zero, Zero, Zero, Zero, Zero, Zero}},
    {71, 1, droneLauncherDown, All(700), All(0), Zero, {Zero, Zero, Zero, Zero, Zero, Zero, Zero}},
    {72, 1, droneLauncherUp, All(700), All(480), Zero, {Zero, Zero, Zero, Zero, Zero, Zero, Zero}},
    {73, 7, waveShooterLeft, List({750, 750, 850, 850, 850, 950, 950}),
     List({250, 350, 200, 300, 400, 250, 350}), Step(0, 1), {Zero, Zero, Zero, All(10), Zero}},
    {74, 7, waveShooterRight, List({-110, -110, -210, -210, -210, -310, -310}),
     List({250, 350, 200, 300, 400, 250, 350}), Step(0, 1), {All(180), Zero, Zero, All(10), Zero}},
    {77, 2, sideGunshipLeft, Step(700, 430), List({400, 100}), Zero,
     {Zero, List({2, -1}), List({16, 25}), Zero, Zero}},
    {78, 2, sideGunshipLeft, Step(750, 530), List({430, 300}), Zero,
     {Zero, List({2, -1}), List({14, 28}), Zero, Zero}},
    {79, 2, sideGunshipRight, Step(-150, -430), List({400, 180}), Zero,
     {All(180), List({1, -1}), List({15, 25}), Zero, Zero}},
    {80, 2, verticalGunship, List({700, 550}), List({-550, 680}), Zero,
     {List({270, 90}), Zero, List({27, 18}), Step(0, 1), Zero, Zero}},
    {81, 3, slowCurver, Step(610, 100), Step(-180, 80), Zero,
     {Step(315, -3), Zero, Step(135, 3), Zero, Zero, Zero}},
    {85, 6, loopDrifterLeft, Step(680, 180), List({100, 430, 320, 270, 180, 390}), Zero,
     {Step(0, 40), Zero, Zero, Zero, Zero, Zero, Zero}},
    {86, 6, loopDrifterRight, Step(-40, -180), List({100, 430, 320, 270, 180, 390}), Zero,
     {Step(0, 40), Zero, All(1), Zero, Zero, Zero, Zero}},
    {87, 1, heavyGunshipDive, All(1290), All(100), Zero, {Zero, All(39), Zero, Zero, Zero, Zero, Zero}},
    {88, 1, heavyGunshipDown, All(1190), All(400), Zero, {Zero, All(39), Zero, Zero, Zero, Zero, Zero}},
    {89, 1, heavyGunshipUp, All(1190), All(120), Zero, {Zero, All(39), Zero, Zero, Zero, Zero, Zero}},

    // Rocks: work9 is the picture turn, work12 and work13 the x and y velocity.
    {25, 5, rock, Step(700, 180), List({70, 250, 240, 130, 415}), Step(0, 3),
     {List({70, 0, 45, 240, 10}), Zero, Zero, List({-2, -3, -2, -2, -3}), List({0, 1, 0, 1, 0})}},
    {53, 3, rock, Step(700, 120), List({30, 260, 430}), Step(0, 3),
     {List({70, 0, 240}), Zero, Zero, List({-3, -2, -2}), Zero}},
    {54, 2, rock, Step(700, 160), List({300, 100}), Step(0, 3),
     {List({70, 240}), Zero, Zero, List({-2, -3}), Zero}},
    {55, 2, rock, Step(700, 160), List({0, 400}), Step(0, 3),
     {List({60, 150}), Zero, Zero, List({-2, -4}), List({1, 0})}},
    {56, 2, swervingDrifter, Step(700, 300), List({30, 410}), Step(0, 3),
     {List({60, 150}), Zero, Zero, List({-2, -4}), List({1, -1})}},
    {57, 1, rock, All(700), All(100), All(3), {All(270), Zero, Zero, All(-2), Zero}},
    {58, 1, rock, All(700), All(380), All(3), {All(270), Zero, Zero, All(-2), Zero}},
    {59, 5, rock, Step(700, 340), List({400, 50, 120, 370, 250}), All(3),
     {All(270), Zero, Zero, List({-3, -3, -2, -2, -2}), List({-1, 1, 0, 0, 0})}},
    {63, 2, halfRock, Step(700, 100), List({0, 160}), Step(0, 3),
     {List({0, 240}), Zero, Zero, List({-3, -2}), List({1, 0})}},
    {64, 6, halfRock, Step(700, 150), List({300, 460, 0, 880, 35, 140}), Step(0, 3),
     {Step(0, 30), Zero, Zero, List({-4, -4, -3, -3, -4, -4}), List({1, -1, 1, -2, 1, 0})}},
    {65, 6, halfRock, Step(700, 200), List({100, 300, 300, 250, 650, 30}), Step(0, 3),
     {Step(0, 30), Zero, Zero, List({-3, -2, -3, -2, -3, -2}), List({1, -1, 0, 0, -1, 0})}},
    {66, 6, smallRock, Step(700, 100), List({500, 300, 120, 50, 650, 430}), Step(0, 3),
     {Step(0, 30), Zero, Zero, List({-3, -2, -2, -3, -2, -3}), List({-1, -1, 0, 1, -1, 0})}},
    {67, 6, smallRock, Step(700, 100), List({250, 130, 120, 50, 650, 230}), Step(0, 3),
     {Step(0, 30), Zero, Zero, List({-2, -2, -2, -3, -3, -2}), List({0, 1, 0, 0, -1, 0})}},
    {68, 1, giantRock, All(850), All(240), Zero, {All(270), Zero, Zero, All(-2), Zero}},

    // Escorts behind the rocks of the same code, placed after them.
    {57, 1, spiralShooter, All(790), All(100), Zero, {All(270), Zero, Zero, Zero, Zero, Zero}},
    {58, 1, spiralShooter, All(790), All(380), Zero, {All(270), Zero, Zero, Zero, Zero, Zero}},
    {59, 3, spiralShooter, Step(1470, 340), List({120, 370, 250}), Zero,
     {All(270), Zero, Zero, Zero, Zero, Zero}},
    {68, 2, spiralShooter, All(1000), List({140, 340}), Zero,
     {All(270), Zero, Zero, List({0, 20}), Zero, List({0, 100})}},

    // Rings of ten about the screen centre, 390 pixels out.
    {82, 10, spiralDiver, All(320), All(240), Zero,
     {ringHeading, All(390), ringTurn, Zero, Zero, Zero, List({0, 0, 0, 0, 1, 1, 1, 2, 2, 2})},
     LowestFreeSlot, true},
    {83, 10, centreCrosser, All(320), All(240), Zero,
     {ringHeading, List({590, 460, 530, 800, 870, 740, 1010, 880, 1150, 1020}), ringTurn, Zero,
      Zero, Zero, Zero},
     LowestFreeSlot, true},
    {84, 10, centreCrosser, All(320), All(240), Zero,
     {ringHeading, List({390, 470, 550, 780, 710, 940, 870, 1100, 1030, 1110}), ringTurn, Zero,
      Zero, Zero, Zero},
     LowestFreeSlot, true},

    // Bosses. Stages 1 and 2 write fixed slots over whatever is there; the
    // second stage-2 row overwrites the middle pod with the core, so the pods
    // end up in slots 0 and 2 with work14 0 and 2.
    {31, 1, stage1BossCore, All(760), All(240), Zero, {Zero, Zero, Zero, Zero, Zero, Zero}, 0},
    {31, 6, stage1BossPod, Step(980, 100), Step(15, 88), Zero,
     {Zero, Zero, Zero, Zero, Zero, Step(1, 1)}, 1},
    {69, 3, stage2BossPod, All(800), All(240), Zero, {Zero, Zero, Zero, Zero, Zero, Step(0, 1), Zero}, 0},
    {69, 1, stage2BossCore, All(800), All(240), Zero, {Zero, Zero, Zero, Zero, Zero, Zero, Zero}, 1},
    {75, 1, stage3Boss, All(740), All(240), All(19), {Zero, Zero, Zero, Zero, Zero, Zero, Zero}},
};
// clang-format on

// Every list holds one value per member, and no group outgrows its columns.
consteval bool GroupsFitTheirColumns()
{
    // This runs while compiling: the static_assert below stops the build if any row breaks one of
    // these rules.
    for (const SpawnGroup& group : spawnGroupTable) {
        // A column holds MaxGroupSize values, so members past ten would read outside it; a count
        // of 0 would still make SpawnCode report the code as sent.
        if (group.count < 1 || group.count > MaxGroupSize)
            return false;
        const Column* columns[] = {&group.x,       &group.y,       &group.frame,   &group.work[0],
                                   &group.work[1], &group.work[2], &group.work[3], &group.work[4],
                                   &group.work[5], &group.work[6]};
        for (const Column* column : columns) {
            // All and Step fill every value and keep length 0, so they fit any count. A List must
            // give exactly one value per member, as code 15's six y values do for its six members.
            if (column->length != 0 && column->length != group.count)
                return false;
        }
        // SpawnEnemy passes x, y and frame to PlaceEnemy without checking written, so only the
        // work words may be Keep.
        if (!group.x.written || !group.y.written || !group.frame.written)
            return false;
        // A fixed-slot row writes slots firstSlot to firstSlot + count - 1. For example, code 31's
        // pods start at slot 1 with six members, so they need slots 1 to 6 to lie in the table.
        if (group.firstSlot != LowestFreeSlot && group.firstSlot + group.count > EnemyCount)
            return false;
    }
    return true;
}
static_assert(GroupsFitTheirColumns());

} // namespace

// SpawnCode scans this span in table order, so row order is spawn order: rocks before their
// escorts, and stage-2 pods before the core that overwrites slot 1.
const std::span<const SpawnGroup> spawnGroups = spawnGroupTable;
