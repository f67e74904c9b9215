#include "play/enemies/step_helpers.h"

#include "common/records.h"

void AdvancePicture(Enemy& enemy, int lastTick, int lastFrame)
{
    enemy.phase += 1;
    if (enemy.phase <= lastTick)
        return;
    enemy.phase = 0;
    enemy.frame += 1;
    if (enemy.frame > lastFrame)
        enemy.frame = 0;
}

void FreeWhenOutside(Enemy& enemy, const Bounds& bounds)
{
    if (enemy.x < bounds.left || enemy.x > bounds.right || enemy.y < bounds.top ||
        enemy.y > bounds.bottom)
        enemy.state = EnemyFree;
}
