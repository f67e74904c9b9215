// The enemy's collision step: shots, laser impacts, options and the ship's
// body in this order, and a hit on the ship by its body.
#include "common/captions.h"
#include "common/effects.h"
#include "common/enemy_sets.h"
#include "play/enemies/enemies.h"
#include "play/hits_fixture.h"
#include "play/play.h"
#include "play/player/player.h"
#include "shell/scene_steps.h"

namespace {

using Hits = HitsTest;

// Two shots of damage 2 over an enemy with 2 hit points: the first kills it
// and is used up, the second passes it by and flies on.
TEST_F(Hits, FirstShotKillsSecondFliesOn)
{
    Enemy& enemy = Alive(4, 300, 200, 2, DrawFlyer);
    Shot(3, 300, 200, 0, 2);
    Shot(7, 305, 200, 0, 2);
    CollideEnemy(enemy);
    EXPECT_EQ(playerShots[3].active, 0);
    EXPECT_EQ(playerShots[7].active, 1);
    EXPECT_EQ(enemy.state, EnemyExploding);
    EXPECT_EQ(enemy.hp, 0);
    EXPECT_EQ(gameState.score, 2 + 10);
    EXPECT_EQ(gameState.soundRequest, SoundKillSmall); // the kill's sound wins
    EXPECT_EQ(EffectsOfKind(SparkBlue), 0);            // no flash or spark for the kill
    EXPECT_TRUE(Calls(TakeDrawCalls(), DrawOp::DrawCircle).empty());
}

// A shot that leaves the enemy alive: damage, score by class, the hit sound,
// the flash where the shot struck (the beam's at the enemy's left edge) and
// one blue spark at the enemy.
TEST_F(Hits, ShotThatLeavesTheEnemyAlive)
{
    struct Case {
        int shotKind, drawClass;
        bool usedUp;
        int score;
        bool circle;
        int circleX;
    };
    const Case cases[] = {
        {ShotMain, DrawFlyer, true, 3, true, 310},
        {ShotSpreadOptionStrong, DrawGunship, true, 3, true, 310},
        {ShotBeamSpent, DrawFlyer, false, 3, true, 300 - 20}, // stays; flash at the left edge
        {ShotBeamWide, DrawFlyer, false, 3, false, 0},        // no circle for the others
        {ShotBeamNarrow, DrawFlyer, false, 3, false, 0},
        {ShotMain, DrawObstacle, true, 0, true, 310}, // 100 and above score nothing
        {ShotMain, DrawStage1Pod, true, 0, true, 310},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shotKind * 1000 + c.drawClass);
        gameState.score = 0;
        gameState.soundRequest = 0;
        for (Effect& effect : effects)
            effect.active = 0;
        Enemy& enemy = Alive(0, 300, 200, 10, c.drawClass);
        Shot(0, 310, 195, c.shotKind, 3);
        const std::vector<int> spark = NextRandoms({15, 16, 16});
        TakeDrawCalls();

        CollideEnemy(enemy);
        EXPECT_EQ(enemy.hp, 7);
        EXPECT_EQ(enemy.state, EnemyAlive);
        EXPECT_EQ(playerShots[0].active, c.usedUp ? 0 : 1);
        EXPECT_EQ(gameState.score, c.score);
        EXPECT_EQ(gameState.soundRequest, SoundEnemyHit);

        const std::vector<DrawCall> circles = Calls(TakeDrawCalls(), DrawOp::DrawCircle);
        ASSERT_EQ(circles.size(), c.circle ? 1u : 0u);
        if (c.circle)
            ExpectDisc(circles[0], c.circleX, 195, 25, MakeColor(150, 200, 250), BlendAlpha, 200);
        const Effect& blue = effects[0];
        EXPECT_EQ(blue.active, 1);
        EXPECT_EQ(blue.kind, SparkBlue);
        EXPECT_EQ(blue.x, 300);
        EXPECT_EQ(blue.y, 200);
        EXPECT_EQ(blue.life, spark[0] + 10);
        EXPECT_EQ(blue.dx, spark[1] - 8);
        EXPECT_EQ(blue.dy, spark[2] - 8);
    }
}

// Items are never shot; shots that miss, or are not live, do nothing; the
// boxes must overlap strictly.
TEST_F(Hits, ShotsThatDoNotHit)
{
    Enemy& item = Alive(0, 300, 200, 39, DrawItemOption, 45, 45);
    Shot(0, 300, 200, ShotMain, 2);
    CollideEnemy(item);
    EXPECT_EQ(item.hp, 39);
    EXPECT_EQ(playerShots[0].active, 1);

    Enemy& enemy = Alive(1, 300, 200, 10, DrawFlyer, 20, 20);
    Shot(0, 330, 200, 0, 2, 10, 5); // 30 apart, reach 30: no touch
    Shot(1, 300, 225, 0, 2, 10, 5); // 25 apart, reach 25
    Shot(2, 300, 200, 0, 2).active = 2;
    CollideEnemy(enemy);
    EXPECT_EQ(enemy.hp, 10);
    EXPECT_EQ(gameState.soundRequest, 0);
}

// The hit flash lies over the enemy's picture, which the enemy pass draws
// before the collision step.
TEST_F(Hits, FlashOverTheEnemyPicture)
{
    std::fill(std::begin(sprites80), std::end(sprites80), Picture("80_008.bmp", 8, 8, 0, 255, 0));
    Alive(0, 300, 200, 10, DrawGunship);
    Shot(0, 300, 200, 0, 1);
    TakeDrawCalls();
    UpdateEnemies();
    const std::vector<DrawCall> calls = TakeDrawCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, DrawOp::DrawRotaGraph);
    EXPECT_EQ(calls[0].picture, "80_008");
    EXPECT_EQ(calls[1].op, DrawOp::DrawCircle);
}

// Every impact that reaches the enemy takes 1 hit point each frame and stays;
// the score only for classes below 100; a yellow spark at the impact.
TEST_F(Hits, ImpactsBiteEveryFrame)
{
    Enemy& enemy = Alive(0, 300, 200, 10, DrawFlyer, 20, 20);
    laserImpacts[2] = {344, 1, 200, 5}; // 44 apart, reach 45
    laserImpacts[9] = {300, 1, 156, 5};
    laserImpacts[10] = {345, 1, 200, 5}; // just out of reach
    laserImpacts[11] = {300, 0, 200, 5}; // not live
    const std::vector<int> sparks = NextRandoms({15, 12, 12}, 2);
    CollideEnemy(enemy);
    EXPECT_EQ(enemy.hp, 8);
    EXPECT_EQ(gameState.score, 2);
    EXPECT_EQ(gameState.soundRequest, 0);
    EXPECT_EQ(laserImpacts[2].active, 1);
    ASSERT_EQ(EffectsOfKind(SparkYellow), 2);
    EXPECT_EQ(effects[0].x, 344);
    EXPECT_EQ(effects[0].life, sparks[0] + 10);
    EXPECT_EQ(effects[0].dx, sparks[1] - 6);
    EXPECT_EQ(effects[0].dy, sparks[2] - 6);
    EXPECT_EQ(effects[1].y, 156);
    EXPECT_EQ(effects[1].dy, sparks[5] - 6);

    CollideEnemy(enemy);
    EXPECT_EQ(enemy.hp, 6);

    Enemy& rock = Alive(1, 300, 200, 10, DrawObstacle, 20, 20);
    gameState.score = 0;
    CollideEnemy(rock);
    EXPECT_EQ(rock.hp, 8);
    EXPECT_EQ(gameState.score, 0);
}

// The options ram with 1 hit point each, without score or sound; only the
// options owned count, and the game-over spot off screen counts as any other.
TEST_F(Hits, OptionsRam)
{
    Enemy& enemy = Alive(0, 300, 200, 10, DrawFlyer, 20, 20);
    player.optionX[0] = 330;
    player.optionY[0] = 200; // 30 apart, reach 31
    player.optionX[1] = 300;
    player.optionY[1] = 231; // 31 apart: no touch
    player.optionCount = 2;
    CollideEnemy(enemy);
    EXPECT_EQ(enemy.hp, 9);
    EXPECT_EQ(gameState.score, 0);
    EXPECT_EQ(gameState.soundRequest, 0);
    ASSERT_EQ(EffectsOfKind(SparkYellow), 1);
    EXPECT_EQ(effects[0].x, 330);

    player.optionY[1] = 230;
    player.optionCount = 1;
    CollideEnemy(enemy);
    EXPECT_EQ(enemy.hp, 8);
    player.optionCount = 2;
    CollideEnemy(enemy);
    EXPECT_EQ(enemy.hp, 6);

    Enemy& lurker = Alive(1, -200, -200, 10, DrawFlyer, 5, 5);
    player.optionX[0] = player.optionX[1] = -200;
    player.optionY[0] = player.optionY[1] = -200;
    CollideEnemy(lurker);
    EXPECT_EQ(lurker.hp, 8);
}

// Once an enemy dies in one pass, the later passes pass it by; the body's
// contact still happens.
TEST_F(Hits, LaterPassesSkipAnEnemyKilledEarlier)
{
    Enemy& enemy = Alive(0, 300, 200, 2, DrawFlyer, 20, 20);
    Shot(0, 300, 200, ShotMain, 2);
    laserImpacts[0] = {300, 1, 200, 0};
    player.optionCount = 1;
    player.optionX[0] = 300;
    player.optionY[0] = 200;
    CollideEnemy(enemy);
    EXPECT_EQ(enemy.hp, 0);
    EXPECT_EQ(gameState.score, 2 + 10);
    EXPECT_EQ(EffectsOfKind(SparkYellow), 0);
}

// The body: 5 hit points a frame from anything touched within 13 pixels of
// the ship, and a life unless the ship is invincible.
TEST_F(Hits, RammingCostsALife)
{
    Enemy& enemy = Alive(0, 300, 200, 20, DrawFlyer, 20, 20);
    player.x = 332; // 32 apart, reach 33
    player.y = 200;
    CollideEnemy(enemy);
    EXPECT_EQ(enemy.hp, 15);
    EXPECT_EQ(gameState.lives, 1);
    EXPECT_EQ(player.invincibleTime, 110);
    EXPECT_EQ(playerHitFlag, 1);
    EXPECT_EQ(gameState.soundRequest, SoundPlayerHit);

    // Invincible: still ramming, killing, but no life lost.
    gameState.soundRequest = 0;
    for (int frame = 0; frame < 3; frame++)
        CollideEnemy(enemy);
    EXPECT_EQ(enemy.hp, 0);
    EXPECT_EQ(enemy.state, EnemyExploding);
    EXPECT_EQ(gameState.lives, 1);
    EXPECT_EQ(gameState.score, 10);
    EXPECT_EQ(gameState.soundRequest, SoundKillSmall);

    player.x = 333; // out of reach
    Enemy& other = Alive(1, 300, 200, 20, DrawFlyer, 20, 20);
    CollideEnemy(other);
    EXPECT_EQ(other.hp, 20);
}

// A slot already exploding (box 0 by 0) or freed by its own step this frame
// still touches the ship: it loses hit points without a second kill, and the
// ship loses a life.
TEST_F(Hits, DeadSlotStillTouches)
{
    struct Case {
        int state, halfW;
        int shipX;
        bool touches;
    };
    const Case cases[] = {
        {EnemyExploding, 0, 312, true},
        {EnemyExploding, 0, 313, false},
        {EnemyFree, 20, 332, true}, // freed by its step: its full box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shipX);
        gameState.lives = 2;
        gameState.score = 0;
        player.invincibleTime = 0;
        Enemy& enemy = Alive(0, 300, 200, 0, DrawFlyer, c.halfW, c.halfW);
        enemy.state = c.state;
        player.x = c.shipX;
        player.y = 200;
        CollideEnemy(enemy);
        EXPECT_EQ(enemy.state, c.state);
        EXPECT_EQ(enemy.hp, c.touches ? -5 : 0);
        EXPECT_EQ(gameState.score, 0);
        EXPECT_EQ(gameState.lives, c.touches ? 1 : 2);
    }
}

// A dying ship (or one in the game-over scene) touches nothing.
TEST_F(Hits, NoContactBelowZeroLives)
{
    Enemy& enemy = Alive(0, 300, 200, 20, DrawFlyer);
    player.x = 300;
    player.y = 200;
    gameState.lives = -1;
    CollideEnemy(enemy);
    EXPECT_EQ(enemy.hp, 20);
    EXPECT_EQ(gameState.lives, -1);
    EXPECT_EQ(player.invincibleTime, 0);
}

// A boss core touched by the ship loses 5 hit points each frame of contact.
TEST_F(Hits, BossCoreLosesFivePerContactFrame)
{
    Enemy& core = Alive(0, 300, 200, 1500, DrawStage1Boss, 25, 46);
    player.x = 300;
    player.y = 200;
    player.invincibleTime = 50;
    for (int frame = 0; frame < 4; frame++)
        CollideEnemy(core);
    EXPECT_EQ(core.hp, 1480);
    EXPECT_EQ(gameState.lives, 2);
}

// The hit that leaves the last life opens its notice with sound 7; the one
// that takes it plays sound 3, starts the death at picture 0, no notice.
TEST_F(Hits, LastLifeAndDeath)
{
    Enemy& enemy = Alive(0, 300, 200, 99, DrawFlyer);
    player.x = 310;
    player.y = 205;
    player.frame = 9;
    player.deathScale = 3.0f;
    gameState.lives = 1;
    CollideEnemy(enemy);
    EXPECT_EQ(gameState.lives, 0);
    EXPECT_EQ(gameState.soundRequest, SoundPlayerHit);
    EXPECT_EQ(player.frame, 9);
    EXPECT_EQ(player.deathScale, 0.0f);
    const Caption& notice = captions[0];
    EXPECT_EQ(notice.kind, CaptionLastLife);
    EXPECT_EQ(notice.x, 310);
    EXPECT_EQ(notice.y, 205);
    EXPECT_EQ(notice.life, 100);
    EXPECT_EQ(notice.halfHeight, 20);
    EXPECT_EQ(notice.closeSpeed, 2);

    captions[0].life = 0;
    player.invincibleTime = 0;
    player.deathScale = 3.0f;
    CollideEnemy(enemy);
    EXPECT_EQ(gameState.lives, -1);
    EXPECT_EQ(gameState.soundRequest, SoundLastLifeLost);
    EXPECT_EQ(player.frame, 0);
    EXPECT_EQ(player.deathScale, 0.0f);
    EXPECT_EQ(player.invincibleTime, 110);
    EXPECT_EQ(captions[0].life, 0);
}

// 60 sparks of a random kind at the ship, each with its kind, life, dx and
// dy drawn in this order; with one effect slot free, one spark is made and
// the same 240 numbers are drawn.
TEST_F(Hits, SixtySparksAtTheShip)
{
    for (int freeSlots : {EffectCount, 1}) {
        SCOPED_TRACE(freeSlots);
        for (int i = 0; i < EffectCount; i++)
            effects[i].active = i < EffectCount - freeSlots ? 1 : 0;
        Enemy& enemy = Alive(0, 300, 200, 99, DrawFlyer);
        player.x = 300;
        player.y = 210;
        player.invincibleTime = 0;
        gameState.lives = 2;
        const std::vector<int> numbers = NextRandoms({3, 25, 16, 16}, 61);
        CollideEnemy(enemy);
        const int first = EffectCount - freeSlots;
        const int made = freeSlots < 60 ? freeSlots : 60;
        for (int i = 0; i < made; i++) {
            const Effect& spark = effects[first + i];
            ASSERT_EQ(spark.kind, numbers[4 * i]) << i;
            ASSERT_EQ(spark.life, numbers[4 * i + 1] + 10) << i;
            ASSERT_EQ(spark.dx, numbers[4 * i + 2] - 8) << i;
            ASSERT_EQ(spark.dy, numbers[4 * i + 3] - 8) << i;
            ASSERT_EQ(spark.x, 300);
            ASSERT_EQ(spark.y, 210);
        }
        EXPECT_EQ(EffectsInUse(), first + made);
        // The next draw is the 241st.
        EXPECT_EQ(GetRandomUpTo(3), numbers[240]);
    }
}

// The game-over scene still runs the enemies, so a shot left standing where
// the play frame froze it still hits and scores. Kept on purpose.
TEST_F(Hits, FrozenShotScoresInTheGameOverScene)
{
    gameState.scene = SceneGameOver;
    gameState.lives = -1;
    Enemy& enemy = Alive(0, 300, 200, 10, DrawFlyer);
    Shot(0, 300, 200, 0, 3);
    StepGameOver();
    EXPECT_EQ(enemy.hp, 7);
    EXPECT_EQ(gameState.score, 3);
    EXPECT_EQ(playerShots[0].active, 0);
    Shot(1, 300, 200, 0, 3); // a beam stays and goes on biting
    playerShots[1].kind = ShotBeamSpent;
    StepGameOver();
    StepGameOver();
    EXPECT_EQ(enemy.hp, 1);
    EXPECT_EQ(playerShots[1].x, 300);
}

} // namespace
