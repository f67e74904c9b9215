// Which routine steps which enemy type. Each family file adds its routines here.
#include "common/records.h"
#include "play/enemies/enemies.h"

EnemyStep enemySteps[LastEnemyType + 1] = {};

void StepEnemy(Enemy& enemy)
{
    if (enemy.type < 0 || enemy.type > LastEnemyType)
        return;
    if (EnemyStep step = enemySteps[enemy.type])
        step(enemy);
}
