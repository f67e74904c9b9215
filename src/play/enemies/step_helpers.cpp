/*
 * Frees an enemy's slot once its position passes any side of its bounds.
 */
#include "play/enemies/step_helpers.h"

#include "common/records.h"

void FreeWhenOutside(Enemy& enemy, const Bounds& bounds)
{
    // Strict tests: an enemy exactly on a line stays.
    if (enemy.x < bounds.left || enemy.x > bounds.right || enemy.y < bounds.top ||
        enemy.y > bounds.bottom)
        enemy.state = EnemyFree;
}
