// The sections of the enemy pass, run for one slot at its turn.
#pragma once

#include "common/enemy_sets.h"

struct Enemy;

// One frame of an enemy type's behaviour.
using EnemyStep = void (*)(Enemy& enemy);

// Type -> step routine, for types 0 .. LastEnemyType; an empty entry has no case.
extern EnemyStep enemySteps[LastEnemyType + 1];

// Runs the enemy's type case. A type without a case, or outside the table,
// stands still.
void StepEnemy(Enemy& enemy);
// Paints the enemy by its draw class; a class without pictures draws nothing.
void DrawEnemy(const Enemy& enemy);
// Shots, impacts, options and the ship's body against the enemy.
void CollideEnemy(Enemy& enemy);
// One frame of an exploding slot; frees it at the end.
void DrawExplodingEnemy(Enemy& enemy);

// The enemy's hit points have run out: it starts exploding (an item is picked
// up instead), scores its points and throws its debris.
void KillEnemy(Enemy& enemy);

// The type cases, one routine per behaviour (enemy_types.cpp registers them).
void StepTurningFlyer(Enemy& flyer);
void StepItemCarrier(Enemy& carrier);
void StepItemCapsule(Enemy& capsule);
void StepDrifter(Enemy& rock);
void StepPassShooter(Enemy& shooter);
void StepLoopingShooter(Enemy& shooter);
void StepWaveShooter(Enemy& shooter);
void StepGunship(Enemy& gunship);
void StepCarrier(Enemy& carrier);
void StepCarrierDart(Enemy& dart);
void StepSpinTurret(Enemy& turret);
void StepSwervingDrifter(Enemy& rock);
void StepSpiralShooter(Enemy& shooter);
void StepRingGunner(Enemy& gunner);
void StepStage1BossCore(Enemy& core);
void StepStage1BossPod(Enemy& pod);
void StepBossDrone(Enemy& drone);
void StepStage2BossCore(Enemy& core);
void StepStage2BossPod(Enemy& pod);
void StepBossSwooper(Enemy& swooper);
void StepEscapeShip(Enemy& ship);
void StepFlybyShip(Enemy& ship);
void StepDroneLauncher(Enemy& launcher);
void StepStage3Boss(Enemy& boss);
void StepLoopDrifter(Enemy& drifter);
void StepHeavyGunship(Enemy& gunship);
void StepSideGunship(Enemy& gunship);
void StepVerticalGunship(Enemy& gunship);
void StepSlowCurver(Enemy& curver);
void StepSpiralDiver(Enemy& diver);
void StepCentreCrosser(Enemy& crosser);
