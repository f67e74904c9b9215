// Bosses run by hand over slots full of old words: the type table saved and
// restored around each test (a test may keep a child type from stepping), and
// the taking out of what a frame spawned, so that the tables never fill.
#pragma once

#include "common/records.h"
#include "play/enemies/enemies.h"
#include "play/enemy_family_fixture.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

class BossTest : public EnemyFamilyTest {
  protected:
    void SetUp() override
    {
        EnemyFamilyTest::SetUp();
        std::copy(std::begin(enemySteps), std::end(enemySteps), savedSteps);
    }
    void TearDown() override
    {
        std::copy(std::begin(savedSteps), std::end(savedSteps), enemySteps);
        EnemyFamilyTest::TearDown();
    }

    // Logs the live bullets and effects and the alive children of the type
    // from the slot given on (as launched, when the type is kept from
    // stepping), and fills their slots with old words again, so that every
    // spawn lands on old words.
    static void TakeSpawns(int childType, int firstChildSlot, std::vector<EnemyBullet>& bullets,
                           std::vector<Enemy>& children, std::vector<Effect>& spawnedEffects)
    {
        for (EnemyBullet& bullet : enemyBullets) {
            if (bullet.active) {
                bullets.push_back(bullet);
                std::memset(&bullet, 0x5a, sizeof bullet);
                bullet.active = 0;
            }
        }
        for (int slot = firstChildSlot; slot < EnemyCount; slot++) {
            Enemy& child = enemies[slot];
            if (child.state == EnemyAlive && child.type == childType) {
                children.push_back(child);
                std::memset(&child, 0x5a, sizeof child);
                child.state = EnemyFree;
            }
        }
        for (Effect& effect : effects) {
            if (effect.active) {
                spawnedEffects.push_back(effect);
                std::memset(&effect, 0x5a, sizeof effect);
                effect.active = 0;
            }
        }
    }

    EnemyStep savedSteps[LastEnemyType + 1] = {};
};
