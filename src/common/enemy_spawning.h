// Putting enemies and enemy bullets into their tables. A spawn takes the lowest
// free slot (none free: nothing happens) and writes only the words it names;
// every other word keeps what the slot's last occupant left there.
#pragma once

#include <optional>

struct Enemy;

// What every spawn of a type writes the same way.
struct EnemyConstants {
    int type;
    int hp;
    int drawClass;
    int halfW;
    int halfH;
    int killScore;
};

// work9 .. work15 in order; an empty entry is a word the spawn does not write.
struct WorkWords {
    std::optional<int> word[7];
};

// Writes a new occupant into the slot: state alive, the lock words 0, position,
// picture step, phase 0, the listed work words and the type's constants.
void PlaceEnemy(Enemy& slot, int x, int y, int frame, const EnemyConstants& constants,
                const WorkWords& work);

// The first slot whose state is free, or nullptr. An exploding slot is not free.
Enemy* FirstFreeEnemy();

// Launches a child enemy at (x, y), picture step 0, into the lowest free slot.
void SpawnChildEnemy(int x, int y, const EnemyConstants& constants, const WorkWords& work);

// The words of a bullet that only some kinds take.
struct BulletWords {
    int heading = 0;         // the heading kinds
    bool wrapHeading = true; // a few launches keep the heading unwrapped
    int phase = 0;           // the zigzag kinds' start phase, 0 or 6
    int yStep = 0;           // the boomerang's fall per frame
};

// Fills the first free bullet slot with a bullet of this kind and box at (x, y);
// false when no slot was free.
bool SpawnEnemyBullet(int x, int y, int kind, int halfW, int halfH, const BulletWords& words = {});

// Aims from the enemy at the player: the heading, unwrapped (-90..269), goes
// into the aim word; the bullet starts at the enemy's position moved by the
// plain offset (not turned with the aim) and flies the heading wrapped.
void FireAimedShot(const Enemy& enemy, int& aimWord, int kind, int halfW, int halfH,
                   int offsetX = 0, int offsetY = 0);
