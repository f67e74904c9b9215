// The steps of the play frame that move, arm and draw the player's ship, in
// the order RunPlayFrame calls them, and the helpers they share. The steps
// take no arguments and work on the shared records.
#pragma once

#include "common/records.h"

#include <cstdint>

// ---- the ship (flight.cpp, roll.cpp, ship.cpp) --------------------------------

// The entry flight, or a fly-out at the end of a stage: no steering, no fire.
void FlyPlayerAuto();
// Steering, tilt, the form change, the fire cycle and the form's weapons.
void ControlPlayer();
// One step of a running roll, every frame.
void StepSpin();
// One step of a rolling mode; a rising roll ends once the angle passes upEnd.
void AdvanceRoll(float upEnd);
// A running roll turns toward the nearer level angle: down below halfTurn.
void RollToLevel(float halfTurn);
// The roll buttons, read after the form-A shots.
void ReadRollButtons();
// Counts the invincibility down and paints the white frames after a hit.
void CountDownInvincibility();
void DrawPlayer();

// One step of the ship's picture; the form pictures run 0..11.
void StepShipFrame(int step);

// ---- shots (shots.cpp, fire.cpp) ----------------------------------------------

enum PlayerShotKind : int32_t {
    ShotMain = 0,
    ShotOption = 1,
    ShotSpread = 2,
    ShotSpreadOption = 3,
    ShotMainStrong = 4,
    ShotOptionStrong = 5,
    ShotSpreadStrong = 6,
    ShotSpreadOptionStrong = 7,
    ShotBeamWide = 10,
    ShotBeamSpent = 11,
    ShotBeamNarrow = 12,
};

// The first free slot gets active 1 and these words; the slot is returned so
// the caller can write a shot's further words. nullptr when the table is full.
PlayerShot* SpawnPlayerShot(int kind, int x, int y, int halfW, int halfH, int damage);
// A shot of kind 0..3 with its box and damage; on the last life the strong kind.
PlayerShot* FirePlayerShot(int kind, int x, int y);
// The options that fire, ram and absorb: optionCount, never more than the
// positions there are.
int OptionsOwned();
// An option's half box when it rams an enemy or swallows a bullet.
constexpr int OptionReach = 11;
void FireFormA();
void FireFormB();
void UpdatePlayerShots();

// ---- path records and options (path.cpp, options.cpp) -----------------------

void PushPlayerTrail();
void RecordPlayerPath();
void PlaceOptions();
void DrawOptions();

// ---- the second weapons of form B (lock_on.cpp, homing_lasers.cpp, ----------
// ---- laser_impacts.cpp, beam.cpp) --------------------------------------------

// The sight ahead of the first ship in form B locks what comes inside it.
void UpdateLockSight();
// One laser for each locked enemy, while a second-weapon button is held.
void LaunchHomingLasers();
void UpdateHomingLasers();
// Every laser's trail, flying or ended, faded one step.
void DrawLaserTrails();
// The first free impact slot gets a flash at (x, y); none free: none.
void SpawnLaserImpact(int x, int y);
void UpdateLaserImpacts();
// The symbols on locked enemies, and the sight's picture.
void DrawLockSymbols();
// The enemy is neither waiting for a laser nor followed by one.
inline void ReleaseLock(Enemy& enemy)
{
    enemy.lockPending = 0;
    enemy.lockAge = 0;
}
// The second ship's beam and its options', one frame long.
void FireBeam();
// Draws a beam shot and sets it spent, or removes a spent one.
void UpdateBeamShot(PlayerShot& shot);

// ---- hits and death (death.cpp) -------------------------------------------------

// How far the sparks of a hit on the ship fly each way per frame: an enemy's
// body throws them less far than a bullet.
constexpr int ContactSparkReach = 8;
constexpr int BulletSparkReach = 11;

// The ship is hit: one life less, the invincibility, the sound, the last-life
// notice and 60 sparks; below 0 lives the death explosion starts.
void LosePlayerLife(int sparkReach);
// One frame of the ship's explosion, in place of its picture; the last one
// hands over to the game-over scene.
void RunPlayerDeath();

// ---- shared helpers -----------------------------------------------------------

// The ship's roll as a picture turn in radians, clockwise on the screen.
double RollTurn(float spin);

inline bool PadDownBits(int32_t bits)
{
    return (padBits & bits) != 0;
}
