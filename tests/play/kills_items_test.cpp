// Kills by class, the item carrier's item, the bosses' parts and escape ship,
// the pick-up of items and the explosions.
#include "common/captions.h"
#include "common/effects.h"
#include "common/enemy_sets.h"
#include "play/enemies/enemies.h"
#include "play/hits_fixture.h"
#include "play/play.h"

#include <cmath>

namespace {

using Kills = HitsTest;

// Every kill: exploding from picture 0 with no box, its points, a sound and
// orange debris by class.
TEST_F(Kills, SoundAndDebrisByClass)
{
    struct Case {
        int drawClass, sound, debris;
    };
    const Case cases[] = {
        {DrawFlyer, SoundKillSmall, 30},         {DrawItemCarrier, SoundKillSmall, 30},
        {DrawCarrier, SoundKillMedium, 40},      {DrawSpinTurret, SoundKillMedium, 40},
        {DrawRingGunner, SoundKillMedium, 40},   {DrawSideGunship, SoundKillMedium, 40},
        {DrawHeavyGunship, SoundKillMedium, 40}, {DrawStage1Boss, SoundKillBoss, 60},
        {DrawStage2Boss, SoundKillBoss, 60},     {DrawBigShip, SoundKillBoss, 60},
        {DrawDart, SoundKillSmall, 30},          {DrawObstacle, SoundKillSmall, 30},
        {DrawStage1Pod, SoundKillSmall, 30},     {1000, SoundKillSmall, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawClass);
        FillWithLeftovers();
        gameState.score = 5;
        Enemy& enemy = Alive(10, 250, 150, 0, c.drawClass);
        enemy.killScore = 1000;
        const std::vector<int> numbers = NextRandoms({17, 16, 16}, c.debris);
        KillEnemy(enemy);
        EXPECT_EQ(enemy.state, EnemyExploding);
        EXPECT_EQ(enemy.frame, 0);
        EXPECT_EQ(enemy.halfW, 0);
        EXPECT_EQ(enemy.halfH, 0);
        EXPECT_EQ(enemy.explodeTime, 0.0f);
        EXPECT_EQ(enemy.x, 250);
        EXPECT_EQ(enemy.y, 150);
        EXPECT_EQ(gameState.score, 1005);
        EXPECT_EQ(gameState.soundRequest, c.sound);
        ASSERT_EQ(EffectsOfKind(SparkOrange), c.debris);
        for (int i = 0; i < c.debris; i++) {
            const Effect& spark = effects[i];
            ASSERT_EQ(spark.x, 250);
            ASSERT_EQ(spark.life, numbers[3 * i] + 10) << i;
            ASSERT_EQ(spark.dx, numbers[3 * i + 1] - 8) << i;
            ASSERT_EQ(spark.dy, numbers[3 * i + 2] - 8) << i;
            ASSERT_EQ(spark.frame, 4); // the slot's old flicker phase
        }
    }
}

// An item carrier killed by a shot drops a capsule of its item class where it
// died, into the first free slot; the capsule keeps the slot's old words but
// those it is given.
TEST_F(Kills, CarrierDropsItsItem)
{
    FillWithLeftovers();
    for (int slot = 0; slot < 5; slot++)
        Alive(slot, 0, 0, 99, 1000).state = slot == 2 ? EnemyExploding : EnemyAlive;
    Enemy& carrier = Alive(3, 420, 330, 4, DrawItemCarrier, 28, 28);
    carrier.work13 = DrawItemExtraLife;
    Shot(0, 420, 330, 0, 4);
    enemies[5].lockPending = 1;
    enemies[5].lockAge = 9;
    enemies[5].phase = 3;
    CollideEnemy(carrier);
    EXPECT_EQ(carrier.state, EnemyExploding);
    EXPECT_EQ(gameState.score, 4 + 10);
    EXPECT_EQ(gameState.soundRequest, SoundKillSmall);
    EXPECT_EQ(EffectsOfKind(SparkOrange), 30);

    const Enemy& capsule = enemies[5];
    EXPECT_EQ(capsule.state, EnemyAlive);
    EXPECT_EQ(capsule.type, ItemCapsule);
    EXPECT_EQ(capsule.x, 420);
    EXPECT_EQ(capsule.y, 330);
    EXPECT_EQ(capsule.frame, 0);
    EXPECT_EQ(capsule.phase, 0);
    EXPECT_EQ(capsule.lockPending, 0);
    EXPECT_EQ(capsule.lockAge, 0);
    EXPECT_EQ(capsule.work9, 26);
    EXPECT_EQ(capsule.hp, 39);
    EXPECT_EQ(capsule.drawClass, DrawItemExtraLife);
    EXPECT_EQ(capsule.halfW, 45);
    EXPECT_EQ(capsule.halfH, 45);
    EXPECT_EQ(capsule.killScore, 100);
    for (int word : {capsule.work10, capsule.work11, capsule.work12, capsule.work13, capsule.work14,
                     capsule.work15})
        EXPECT_EQ(word, 777);
    EXPECT_EQ(capsule.explodeTime, 7.5f);
}

// With every slot taken (exploding slots count) there is no item.
TEST_F(Kills, NoItemWithoutAFreeSlot)
{
    for (int slot = 0; slot < EnemyCount; slot++)
        Alive(slot, 0, 0, 99, 1000).state = slot % 2 ? EnemyExploding : EnemyAlive;
    Enemy& carrier = Alive(30, 420, 330, 0, DrawItemCarrier);
    KillEnemy(carrier);
    for (const Enemy& enemy : enemies)
        EXPECT_NE(enemy.type, ItemCapsule);
}

// The stage-1 core takes its six pods (slots 1 to 6) along: they explode
// from picture 0 without box, points or debris, whatever they held.
TEST_F(Kills, Stage1CoreTakesItsPods)
{
    FillWithLeftovers();
    Enemy& core = Alive(0, 500, 240, 0, DrawStage1Boss, 25, 46);
    core.killScore = 1000;
    for (int slot = 1; slot <= 7; slot++)
        Alive(slot, 400 + slot, 200, 999999, DrawStage1Pod, 16, 13);
    enemies[6].state = EnemyFree;
    KillEnemy(core);
    EXPECT_EQ(gameState.score, 1000);
    EXPECT_EQ(EffectsOfKind(SparkOrange), 60);
    EXPECT_EQ(gameState.soundRequest, SoundKillBoss);
    for (int slot = 1; slot <= 6; slot++) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(enemies[slot].state, EnemyExploding);
        EXPECT_EQ(enemies[slot].frame, 0);
        EXPECT_EQ(enemies[slot].halfW, 0);
        EXPECT_EQ(enemies[slot].halfH, 0);
        EXPECT_EQ(enemies[slot].explodeTime, 0.0f);
        EXPECT_EQ(enemies[slot].hp, 999999);
    }
    EXPECT_EQ(enemies[7].state, EnemyAlive);
}

// The stage-2 core (slot 1) takes its pods (slots 0 and 2) along and lets the
// escape ship out where it died. In the enemy pass, the pod above the core
// starts exploding in the same frame, the one below in the next.
TEST_F(Kills, Stage2CoreTakesItsPodsAndLaunchesTheEscapeShip)
{
    FillWithLeftovers();
    Alive(0, 450, 180, 999999, DrawStage2Pod, 16, 13);
    Enemy& core = Alive(1, 500, 240, 3, DrawStage2Boss, 35, 58);
    core.killScore = 1500;
    Alive(2, 450, 300, 999999, DrawStage2Pod, 16, 13);
    Alive(3, 100, 100, 5, 1000);
    Shot(0, 500, 240, 0, 3);
    UpdateEnemies();
    EXPECT_EQ(gameState.score, 3 + 1500);
    EXPECT_EQ(gameState.soundRequest, SoundKillBoss);
    EXPECT_EQ(enemies[0].state, EnemyExploding);
    EXPECT_EQ(enemies[0].frame, 0);
    EXPECT_EQ(enemies[2].state, EnemyExploding);
    EXPECT_EQ(enemies[2].frame, 1);

    const Enemy& ship = enemies[4];
    EXPECT_EQ(ship.state, EnemyAlive);
    EXPECT_EQ(ship.type, EscapeShip);
    EXPECT_EQ(ship.x, 500);
    EXPECT_EQ(ship.y, 240);
    EXPECT_EQ(ship.hp, 9999999);
    EXPECT_EQ(ship.drawClass, DrawBigShip);
    EXPECT_EQ(ship.halfW, 35);
    EXPECT_EQ(ship.halfH, 55);
    EXPECT_EQ(ship.killScore, 10);
    for (int word : {ship.work9, ship.work10, ship.work11, ship.work12, ship.work13})
        EXPECT_EQ(word, 0);
    EXPECT_EQ(ship.work14, 777);
    EXPECT_EQ(ship.work15, 777);
    EXPECT_EQ(ship.explodeTime, 7.5f);

    // No free slot: no escape ship.
    for (int slot = 0; slot < EnemyCount; slot++)
        Alive(slot, 0, 0, 99, 1000);
    Enemy& again = Alive(1, 500, 240, 0, DrawStage2Boss);
    KillEnemy(again);
    for (int slot = 3; slot < EnemyCount; slot++)
        EXPECT_EQ(enemies[slot].type, 42);
}

// Picking an item up: 100 points, the item sound, the item gone at once, and
// its gift; at the cap the gift is 3000 points instead, with the bonus notice.
TEST_F(Kills, PickUpItems)
{
    struct Case {
        int drawClass, options, lives;
        int expectOptions, expectLives, expectScore, caption, halfHeight;
    };
    const Case cases[] = {
        {DrawItemOption, 0, 2, 1, 2, 100, CaptionOption, 17},
        {DrawItemOption, 1, 2, 2, 2, 100, CaptionOption, 17},
        {DrawItemOption, 2, 2, 2, 2, 3100, CaptionBonus, 13},
        {DrawItemExtraLife, 0, 2, 0, 3, 100, CaptionExtraLife, 17},
        {DrawItemExtraLife, 0, 5, 0, 6, 100, CaptionExtraLife, 17},
        {DrawItemExtraLife, 0, 6, 0, 6, 3100, CaptionBonus, 13},
        {DrawItemBonus, 2, 6, 2, 6, 3100, CaptionBonus, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawClass * 100 + c.options * 10 + c.lives);
        FillWithLeftovers();
        for (Caption& caption : captions)
            caption.life = 0;
        gameState.score = 0;
        gameState.soundRequest = 0;
        player.optionCount = c.options;
        gameState.lives = c.lives;
        player.invincibleTime = 0;
        Enemy& item = Alive(8, 200, 100, 4, c.drawClass, 45, 45);
        item.killScore = 100;
        player.x = 210;
        player.y = 90;
        CollideEnemy(item);
        EXPECT_EQ(item.state, EnemyFree);
        EXPECT_EQ(player.optionCount, c.expectOptions);
        EXPECT_EQ(gameState.lives, c.expectLives);
        EXPECT_EQ(gameState.score, c.expectScore);
        EXPECT_EQ(gameState.soundRequest, SoundItem);
        EXPECT_EQ(player.invincibleTime, 0); // touching an item costs nothing
        EXPECT_EQ(EffectsInUse(), 0);
        const Caption& notice = captions[0];
        EXPECT_EQ(notice.kind, c.caption);
        EXPECT_EQ(notice.x, 200);
        EXPECT_EQ(notice.y, 100);
        EXPECT_EQ(notice.life, 50);
        EXPECT_EQ(notice.halfHeight, c.halfHeight);
        EXPECT_EQ(notice.closeSpeed, 1);
    }
}

// A capsule (39 hit points) is picked up on its 8th frame of contact in all,
// contact broken or not, and even by an invincible ship; shots, impacts and
// options never hurt it, and touching it never costs a life.
TEST_F(Kills, CapsulePickedUpOnItsEighthContactFrame)
{
    Enemy& capsule = Alive(5, 300, 200, 39, DrawItemOption, 45, 45);
    capsule.killScore = 100;
    Shot(0, 300, 200, 0, 4);
    laserImpacts[0] = {300, 1, 200, 0};
    player.optionCount = 1;
    player.optionX[0] = 300;
    player.optionY[0] = 200;
    player.invincibleTime = 30;
    const int contact[] = {1, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1};
    int frames = 0;
    for (int touching : contact) {
        frames++;
        player.x = touching ? 320 : 400;
        player.y = 200;
        CollideEnemy(capsule);
        if (capsule.state == EnemyFree)
            break;
    }
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(capsule.hp, -1);
    EXPECT_EQ(player.optionCount, 2);
    EXPECT_EQ(playerShots[0].active, 1);
    EXPECT_EQ(gameState.lives, 2);
    EXPECT_EQ(gameState.score, 100);
}

// A 30-frame explosion: BOM_049 .. BOM_064, two frames each, growing by 0.03
// a frame from scale 1.03, at opacity 254; the 31st turn only frees the slot.
TEST_F(Kills, ThirtyFrameExplosion)
{
    Enemy& enemy = Alive(7, 111, 222, 0, DrawFlyer);
    KillEnemy(enemy);
    TakeDrawCalls();
    std::vector<DrawCall> drawn;
    for (int turn = 1; turn <= 31; turn++) {
        ASSERT_EQ(enemy.state, EnemyExploding) << turn;
        UpdateEnemies();
        std::vector<DrawCall> calls = TakeDrawCalls();
        ASSERT_EQ(calls.size(), turn <= 30 ? 1u : 0u) << turn;
        drawn.insert(drawn.end(), calls.begin(), calls.end());
    }
    EXPECT_EQ(enemy.state, EnemyFree);
    for (int turn = 1; turn <= 30; turn++) {
        const DrawCall& call = drawn[turn - 1];
        char name[16];
        std::snprintf(name, sizeof name, "BOM_%03d", 49 + turn / 2);
        EXPECT_EQ(call.picture, name) << turn;
        EXPECT_EQ(call.x, 111);
        EXPECT_EQ(call.y, 222);
        EXPECT_EQ(call.angle, 0.0);
        EXPECT_EQ(call.blendMode, BlendAlpha);
        EXPECT_EQ(call.opacity, 254);
        EXPECT_NEAR(call.scale, 1.0 + 0.03 * turn, 1e-6) << turn;
    }
    EXPECT_EQ(drawn[0].picture, "BOM_049");
    EXPECT_EQ(drawn[29].picture, "BOM_064");
}

// Picture run, pace and growth by class, on the first drawn frame and the last.
TEST_F(Kills, ExplosionLookByClass)
{
    struct Case {
        int drawClass, frames;
        const char* first;
        const char* last;
        double firstScale, lastScale;
    };
    const Case cases[] = {
        {DrawCarrier, 30, "BOM_049", "BOM_064", 1.36, 3.1},
        {DrawDart, 30, "BOM_033", "BOM_048", 0.53, 1.4},
        {DrawStage1Boss, 90, "BOM_017", "BOM_032", 1.53, 4.2},
        {DrawStage2Boss, 90, "BOM_017", "BOM_032", 1.53, 4.2},
        {DrawSpinTurret, 30, "BOM_017", "BOM_032", 1.18, 2.05},
        {DrawRingGunner, 30, "BOM_017", "BOM_032", 1.18, 2.05},
        {DrawSideGunship, 30, "BOM_017", "BOM_032", 1.18, 2.05},
        {DrawHeavyGunship, 30, "BOM_017", "BOM_032", 1.18, 2.05},
        {DrawBigShip, 90, "BOM_017", "BOM_032", 1.566, 7.44},
        {DrawStage1Pod, 30, "BOM_049", "BOM_064", 1.03, 1.9},
        {DrawItemCarrier, 30, "BOM_049", "BOM_064", 1.03, 1.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawClass);
        Enemy& enemy = Alive(0, 300, 200, 0, c.drawClass);
        KillEnemy(enemy);
        TakeDrawCalls();
        std::vector<DrawCall> pictures;
        for (int turn = 1; turn <= c.frames + 1; turn++) {
            DrawExplodingEnemy(enemy);
            for (const DrawCall& call : Calls(TakeDrawCalls(), DrawOp::DrawRotaGraph))
                pictures.push_back(call);
        }
        EXPECT_EQ(enemy.state, EnemyFree);
        ASSERT_EQ(pictures.size(), static_cast<size_t>(c.frames));
        EXPECT_EQ(pictures.front().picture, c.first);
        EXPECT_EQ(pictures.back().picture, c.last);
        EXPECT_NEAR(pictures.front().scale, c.firstScale, 1e-5);
        EXPECT_NEAR(pictures.back().scale, c.lastScale, 1e-5);
    }
}

// A boss explosion lies over a white screen that starts at opacity 254 and
// loses 3 a frame, drawn until the turn that frees the slot.
TEST_F(Kills, BossFlashFades)
{
    Enemy& boss = Alive(0, 300, 200, 0, DrawBigShip);
    KillEnemy(boss);
    TakeDrawCalls();
    for (int turn = 1; turn <= 91; turn++) {
        DrawExplodingEnemy(boss);
        const std::vector<DrawCall> calls = TakeDrawCalls();
        ASSERT_EQ(calls.size(), turn <= 90 ? 2u : 1u) << turn;
        const DrawCall& flash = calls[0];
        ASSERT_EQ(flash.op, DrawOp::DrawBox);
        EXPECT_EQ(flash.x, 0);
        EXPECT_EQ(flash.y, 0);
        EXPECT_EQ(flash.x2, 640);
        EXPECT_EQ(flash.y2, 480);
        EXPECT_EQ(flash.fill, 1);
        EXPECT_EQ(flash.color, MakeColor(255, 255, 255));
        EXPECT_EQ(flash.blendMode, BlendAlpha);
        EXPECT_EQ(flash.opacity, 254 - 3 * (turn - 1)) << turn;
    }
    EXPECT_EQ(boss.state, EnemyFree);
}

// The explosion's growth is added as a float, 0.03f at a time: after 90
// frames it is the float sum, a little short of 2.7.
TEST_F(Kills, ExplosionGrowthInSinglePrecision)
{
    Enemy& boss = Alive(0, 300, 200, 0, DrawBigShip);
    KillEnemy(boss);
    float sum = 0.0f;
    for (int turn = 1; turn <= 90; turn++) {
        DrawExplodingEnemy(boss);
        sum += 0.03f;
        ASSERT_EQ(boss.explodeTime, sum) << turn;
    }
    EXPECT_NE(boss.explodeTime, static_cast<float>(0.03 * 90));
    EXPECT_EQ(boss.explodeTime, 0x1.599988p+1f); // 2.6999979
}

} // namespace
