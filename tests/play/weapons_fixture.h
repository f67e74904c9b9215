// Set-up shared by the tests of the form-B weapons: enemies that stand where
// they are put, and lasers placed in flight.
#pragma once

#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"

#include <algorithm>
#include <iterator>

// Type 42 has no behaviour, so the enemy stays where it is put.
constexpr int StandStill = 42;

inline Enemy& StillEnemy(int slot, int x, int y, int halfW, int halfH, int drawClass = 0,
                         int hp = 9999999)
{
    Enemy& enemy = enemies[slot];
    PlaceEnemy(enemy, x, y, 0, {StandStill, hp, drawClass, halfW, halfH, 0}, {});
    return enemy;
}

// A laser in flight at (x, y) aimed at an enemy slot whose position it last
// saw at (targetX, targetY).
inline HomingLaser& FlyingLaser(int slot, int x, int y, double heading, int age, int targetSlot,
                                int targetX, int targetY)
{
    HomingLaser& laser = homingLasers[slot];
    laser.active = 1;
    laser.headX = x;
    laser.headY = y;
    laser.heading = heading;
    laser.age = age;
    laser.targetSlot = targetSlot;
    laser.targetX = targetX;
    laser.targetY = targetY;
    return laser;
}

inline int ActiveImpacts()
{
    return static_cast<int>(
        std::count_if(std::begin(laserImpacts), std::end(laserImpacts), LaserImpactInUse));
}
