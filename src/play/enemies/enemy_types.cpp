// Which routine steps which enemy type. Each family file adds its routines here.
#include "common/records.h"
#include "play/enemies/enemies.h"

namespace {

// Pairs one enemy type with the routine that steps it; typeSteps holds these pairs, and the fill
// below copies each one into enemySteps at the slot named by its type.
struct TypeStep {
    EnemyType type;
    EnemyStep step;
};

// One line per type; types that share a case share its routine.
constexpr TypeStep typeSteps[] = {
    {CurlFlyer, StepTurningFlyer},
    {UTurnFlyer, StepTurningFlyer},
    {ItemCarrier, StepItemCarrier},
    {ItemCapsule, StepItemCapsule},
    {ArcFlyer, StepTurningFlyer},
    {ArcFlyerRight, StepTurningFlyer},
    {QuickArcFlyerLeft, StepTurningFlyer},
    {Drifter, StepDrifter},
    {ArcFlyerLeft, StepTurningFlyer},
    {SCurveFlyer, StepTurningFlyer},
    {DoubleArcFlyer, StepTurningFlyer},
    {PassShooter, StepPassShooter},
    {DescendingGunship, StepGunship},
    {AscendingGunship, StepGunship},
    {LoopingShooterLeft, StepLoopingShooter},
    {LoopingShooterRight, StepLoopingShooter},
    {Carrier, StepCarrier},
    {CarrierDart, StepCarrierDart},
    {SpinTurretDown, StepSpinTurret},
    {SpinTurretUp, StepSpinTurret},
    {SpinTurretRight, StepSpinTurret},
    {SwervingDrifter, StepSwervingDrifter},
    {SpiralShooter, StepSpiralShooter},
    {RingGunner, StepRingGunner},
    {WaveShooterLeft, StepWaveShooter},
    {WaveShooterRight, StepWaveShooter},
    {Stage1BossCore, StepStage1BossCore},
    {Stage1BossPod, StepStage1BossPod},
    {BossDrone, StepBossDrone},
    {Stage2BossCore, StepStage2BossCore},
    {Stage2BossPod, StepStage2BossPod},
    {BossSwooper, StepBossSwooper},
    {EscapeShip, StepEscapeShip},
    {FlybyShip, StepFlybyShip},
    {DroneLauncherDown, StepDroneLauncher},
    {DroneLauncherUp, StepDroneLauncher},
    {Stage3Boss, StepStage3Boss},
    {LoopDrifterLeft, StepLoopDrifter},
    {LoopDrifterRight, StepLoopDrifter},
    {HeavyGunshipDive, StepHeavyGunship},
    {HeavyGunshipUp, StepHeavyGunship},
    {HeavyGunshipDown, StepHeavyGunship},
    {SideGunshipLeft, StepSideGunship},
    {SideGunshipRight, StepSideGunship},
    {VerticalGunship, StepVerticalGunship},
    {SlowCurver, StepSlowCurver},
    {SpiralDiver, StepSpiralDiver},
    {CentreCrosser, StepCentreCrosser},
};

} // namespace

// Starts all null, so any type with no line in typeSteps has no routine. Its size of LastEnemyType
// + 1 covers types 0 through LastEnemyType.
EnemyStep enemySteps[LastEnemyType + 1] = {};

namespace {

// Filled once, before the game starts; tests may swap entries afterwards.
const bool stepsFilled = [] {
    // Runs during this file's static initialisation. A type listed twice ends up with the later
    // routine, and every listed type must lie within 0..LastEnemyType, since the table has no room
    // past that.
    for (const TypeStep& entry : typeSteps)
        enemySteps[entry.type] = entry.step;
    // The flag only gives the lambda a variable to initialise.
    return true;
}();

} // namespace

void StepEnemy(Enemy& enemy)
{
    // The range check comes before the lookup, so a negative or too-large type never indexes the
    // table; such an enemy does nothing this frame.
    if (enemy.type < 0 || enemy.type > LastEnemyType)
        return;
    // A null entry is skipped, so an enemy of that type keeps its position and picture unchanged.
    if (EnemyStep step = enemySteps[enemy.type])
        step(enemy);
}
