// An enemy's death: its points, its sound and debris by class, and what some
// classes do besides: the item carrier drops its item, a boss core takes its
// parts along, the stage-2 core lets its escape ship out. For an item the
// same step is the pick-up.
#include "common/captions.h"
#include "common/effects.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/bosses/stage1_boss.h"
#include "play/bosses/stage2_boss.h"
#include "play/enemies/enemies.h"

namespace {

constexpr int MaxLives = 6;
constexpr int ItemBonus = 3000;

struct KillRule {
    int sound;
    int debris;
};

KillRule KillRuleOf(int drawClass)
{
    switch (drawClass) {
    case DrawCarrier:
    case DrawSpinTurret:
    case DrawRingGunner:
    case DrawSideGunship:
    case DrawHeavyGunship:
        return {SoundKillMedium, 40};
    case DrawStage1Boss:
    case DrawStage2Boss:
    case DrawBigShip:
        return {SoundKillBoss, 60};
    default:
        return {SoundKillSmall, 30};
    }
}

void ThrowDebris(const Enemy& enemy, int count)
{
    for (int i = 0; i < count; i++)
        SpawnRandomSpark(enemy.x, enemy.y, SparkOrange, 10, 17, 8);
}

void StartExploding(Enemy& enemy)
{
    enemy.state = EnemyExploding;
    enemy.frame = 0;
    enemy.halfW = 0;
    enemy.halfH = 0;
    enemy.explodeTime = 0.0f;
}

// The parts explode with their core, without points or debris of their own;
// their slots are taken whatever they hold. Kept on purpose.
void ExplodeParts(int drawClass)
{
    if (drawClass == DrawStage1Boss) {
        for (int slot = Stage1FirstPodSlot; slot <= Stage1LastPodSlot; slot++)
            StartExploding(enemies[slot]);
    } else if (drawClass == DrawStage2Boss) {
        StartExploding(enemies[Stage2UpperPodSlot]);
        StartExploding(enemies[Stage2LowerPodSlot]);
    }
}

void ReleaseItem(const Enemy& carrier)
{
    WorkWords work; // work9 only: the rest keep the slot's old words
    work.word[0] = 26;
    SpawnChildEnemy(carrier.x, carrier.y, {ItemCapsule, 39, carrier.work13, 45, 45, 100}, work);
}

void LaunchEscapeShip(const Enemy& core)
{
    WorkWords work; // work9..work13 cleared, work14 and work15 kept
    for (int i = 0; i < 5; i++)
        work.word[i] = 0;
    SpawnChildEnemy(core.x, core.y, {EscapeShip, 9999999, DrawBigShip, 35, 55, 10}, work);
}

// Over the cap, an item pays its bonus instead.
void PickUpItem(const Enemy& item)
{
    gameState.soundRequest = SoundItem;
    int caption = CaptionBonus;
    if (item.drawClass == DrawItemOption) {
        player.optionCount += 1;
        if (player.optionCount > MaxOptions)
            player.optionCount = MaxOptions;
        else
            caption = CaptionOption;
    } else if (item.drawClass == DrawItemExtraLife) {
        gameState.lives += 1;
        if (gameState.lives > MaxLives)
            gameState.lives = MaxLives;
        else
            caption = CaptionExtraLife;
    }
    if (caption == CaptionBonus)
        gameState.score += ItemBonus;
    SpawnCaption(caption, 50, caption == CaptionBonus ? 13 : 17, 1, item.x, item.y);
}

} // namespace

void KillEnemy(Enemy& enemy)
{
    StartExploding(enemy);
    gameState.score += enemy.killScore;
    if (enemy.drawClass >= DrawItemOption && enemy.drawClass <= DrawItemBonus) {
        PickUpItem(enemy);
        enemy.state = EnemyFree; // gone at once, no explosion
        return;
    }
    ExplodeParts(enemy.drawClass);
    if (enemy.drawClass == DrawStage2Boss)
        LaunchEscapeShip(enemy);
    const KillRule rule = KillRuleOf(enemy.drawClass);
    gameState.soundRequest = rule.sound;
    ThrowDebris(enemy, rule.debris);
    if (enemy.drawClass == DrawItemCarrier)
        ReleaseItem(enemy);
}
