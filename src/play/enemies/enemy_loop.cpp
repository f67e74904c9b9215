// The enemy pass: every slot in index order, so higher slots paint over lower
// ones and a child launched into a higher slot already runs this frame.
#include "common/records.h"
#include "play/enemies/enemies.h"
#include "play/play.h"

void UpdateEnemies()
{
    for (Enemy& enemy : enemies) {
        if (enemy.state == EnemyAlive) {
            StepEnemy(enemy);
            // An enemy whose step just freed its slot is still drawn and can
            // still touch the ship in this frame.
            DrawEnemy(enemy);
            CollideEnemy(enemy);
        } else if (enemy.state == EnemyExploding) {
            DrawExplodingEnemy(enemy);
        }
    }
}
