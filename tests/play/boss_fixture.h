// Bosses run by hand over slots full of old words: the type table saved and
// restored around each test (a test may keep a child type from stepping), and
// the taking out of what a frame spawned, so that the tables never fill.
#pragma once

#include "common/records.h"
#include "play/enemy_family_fixture.h"
#include "play/saved_steps.h"

#include <vector>

class BossTest : public EnemyFamilyTest {
  protected:
    // Takes out what a frame spawned: the live bullets and effects and the
    // alive children of the type from the slot given on (as launched, when the
    // type is kept from stepping).
    static void TakeSpawns(int childType, int firstChildSlot, std::vector<EnemyBullet>& bullets,
                           std::vector<Enemy>& children, std::vector<Effect>& spawnedEffects)
    {
        for (const EnemyBullet& bullet : TakeBullets())
            bullets.push_back(bullet);
        for (const Enemy& child : TakeEnemies(childType, firstChildSlot))
            children.push_back(child);
        for (const Effect& effect : TakeEffects())
            spawnedEffects.push_back(effect);
    }

    SavedEnemySteps savedSteps;
};
