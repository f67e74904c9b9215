// Which routine steps which enemy type. Each family adds its routines to the
// list; the table is built from it before anything runs.
#include "common/records.h"
#include "play/bosses/boss_drone.h"
#include "play/bosses/stage1_boss.h"
#include "play/enemies/enemies.h"

namespace {

struct TypeCase {
    EnemyType type;
    EnemyStep step;
};

constexpr TypeCase typeCases[] = {
    {Stage1BossCore, StepStage1BossCore},
    {Stage1BossPod, StepStage1BossPod},
    {BossDrone, StepBossDrone},
};

constexpr EnemyStepTable BuildStepTable()
{
    EnemyStepTable table{};
    for (const TypeCase& typeCase : typeCases)
        table[typeCase.type] = typeCase.step;
    return table;
}

} // namespace

// Filled at compile time: no routine can run before the table is ready.
constinit EnemyStepTable enemySteps = BuildStepTable();

void StepEnemy(Enemy& enemy)
{
    if (enemy.type < 0 || enemy.type > LastEnemyType)
        return;
    if (EnemyStep step = enemySteps[enemy.type])
        step(enemy);
}
