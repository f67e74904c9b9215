// The groups the stage script sends: for every spawning code, rows of members
// with the start words each member gets. A code may have several rows, run in
// table order (rocks, then the escorts behind them; a boss core, then its pods).
#pragma once

#include "common/enemy_spawning.h"

#include <initializer_list>
#include <span>

constexpr int MaxGroupSize = 10;

// One start word across the members of a group, j = 0 .. count - 1.
struct Column {
    bool written = false;
    int length = 0; // members a list was written for; 0 for a formula
    int value[MaxGroupSize] = {};
};

// The same value for every member.
constexpr Column All(int value)
{
    Column column{true};
    for (int& v : column.value)
        v = value;
    return column;
}

// first + step * j.
constexpr Column Step(int first, int step)
{
    Column column{true};
    for (int j = 0; j < MaxGroupSize; j++)
        column.value[j] = first + step * j;
    return column;
}

// The values in member order.
constexpr Column List(std::initializer_list<int> values)
{
    Column column{true, static_cast<int>(values.size())};
    int j = 0;
    for (int v : values)
        column.value[j++] = v;
    return column;
}

// A word the code does not write.
constexpr Column Keep{};

constexpr int LowestFreeSlot = -1;

struct SpawnGroup {
    int code;
    int count;
    EnemyConstants constants;
    Column x;
    Column y;
    Column frame;
    Column work[7]; // work9 .. work15
    // Boss parts go into the slots from this one on, whatever they hold.
    int firstSlot = LowestFreeSlot;
    // Ring members start at the point from which heading work9 leads through (x, y).
    bool onRing = false;
};

extern const std::span<const SpawnGroup> spawnGroups;
