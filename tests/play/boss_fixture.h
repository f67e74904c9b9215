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
    // The entries of the n-th run (0 the first) of consecutive log entries
    // whose word, read by `word`, equals the value.
    template <class Entry, class Word>
    static std::vector<const Entry*> RunOf(const std::vector<Entry>& log, Word word, int value,
                                           int run)
    {
        std::vector<const Entry*> entries;
        int seen = 0;
        for (size_t i = 0; i < log.size(); i++) {
            const bool in = word(log[i]) == value;
            if (in && (i == 0 || word(log[i - 1]) != value))
                seen++;
            if (in && seen == run + 1)
                entries.push_back(&log[i]);
        }
        return entries;
    }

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
