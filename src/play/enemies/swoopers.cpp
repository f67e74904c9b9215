// The bosses' swoopers. They never fire; they are removed only once they are
// far enough left, whatever their height.
#include "play/enemies/swoopers.h"

#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/enemies/enemies.h"
#include "play/step_helpers.h"

#include <algorithm>

namespace {

constexpr EnemyConstants bossSwooper{BossSwooper, 6, DrawSwooper, 20, 10, 10};

// work12 is the leftward speed: thrown out at 10 px a frame to the right.
constexpr int LaunchSpeed = -10;
constexpr int TopSpeed = 8;
// The turn runs the pictures up to 10 once; the flight loops 11..19.
constexpr int LastTurnPicture = 9;
constexpr int FirstLoopPicture = 11;
constexpr int LastLoopPicture = 19;

} // namespace

void LaunchBossSwooper(int x, int y, int climb)
{
    gameState.soundRequest = SoundSwooperLaunch;
    // work14 and work15 keep what the slot held.
    SpawnChildEnemy(x, y, bossSwooper, {{0, 0, 0, LaunchSpeed, climb, {}, {}}});
}

// phase 0 out to the right, braking to a stop; 1 the turn, 1 px a frame to the
// left; 2 off to the left, speeding up to 8 px a frame. work13 moves it up or
// down in every phase.
void StepBossSwooper(Enemy& swooper)
{
    switch (swooper.phase) {
    case 0:
        swooper.x -= swooper.work12;
        swooper.y += swooper.work13;
        swooper.work12 += 1;
        if (swooper.work12 > 0)
            swooper.phase = 1;
        break;
    case 1:
        swooper.x -= 1;
        swooper.y += swooper.work13;
        swooper.frame += 1;
        if (swooper.frame > LastTurnPicture)
            swooper.phase = 2;
        break;
    case 2:
        swooper.x -= swooper.work12;
        swooper.y += swooper.work13;
        swooper.work12 = std::min(swooper.work12 + 1, TopSpeed);
        if (TickPast(swooper.work10, 1))
            LoopCount(swooper.frame, FirstLoopPicture, LastLoopPicture);
        break;
    default:
        break;
    }
    FreeWhenOutside(swooper, {.left = -100});
}
