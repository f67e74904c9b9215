// Which routine steps which enemy type. Each family file adds its routines here.
#include "common/records.h"
#include "play/enemies/enemies.h"

EnemyStep enemySteps[LastEnemyType + 1] = {};

namespace {

struct TypeCase {
    EnemyType type;
    EnemyStep step;
};

// Types that share a case share a routine and tell themselves apart by type.
constexpr TypeCase typeCases[] = {
    {PassShooter, StepPassShooter},
    {DescendingGunship, StepGunship},
    {AscendingGunship, StepGunship},
    {LoopingShooterLeft, StepLoopingShooter},
    {LoopingShooterRight, StepLoopingShooter},
    {Carrier, StepCarrier},
    {CarrierDart, StepCarrierDart},
    {WaveShooterLeft, StepWaveShooter},
    {WaveShooterRight, StepWaveShooter},
};

// Fills the table before the game starts; tests may swap entries afterwards.
const bool typeCasesRegistered = [] {
    for (const TypeCase& typeCase : typeCases)
        enemySteps[typeCase.type] = typeCase.step;
    return true;
}();

} // namespace

void StepEnemy(Enemy& enemy)
{
    if (enemy.type < 0 || enemy.type > LastEnemyType)
        return;
    if (EnemyStep step = enemySteps[enemy.type])
        step(enemy);
}
