// The enemy type table as it stood when a test began, put back when the test
// ends: tests swap entries to keep a type from stepping or to watch it.
#pragma once

#include "play/enemies/enemies.h"

#include <algorithm>
#include <iterator>

struct SavedEnemySteps {
    SavedEnemySteps()
    {
        std::copy(std::begin(enemySteps), std::end(enemySteps), std::begin(steps));
    }
    ~SavedEnemySteps() { std::copy(std::begin(steps), std::end(steps), std::begin(enemySteps)); }
    SavedEnemySteps(const SavedEnemySteps&) = delete;
    SavedEnemySteps& operator=(const SavedEnemySteps&) = delete;

    // The routine registered for the type before the test.
    EnemyStep operator[](int type) const { return steps[type]; }

    EnemyStep steps[LastEnemyType + 1];
};
