#include "play/bosses/boss_drone.h"

#include "common/effects.h"
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "play/enemies/enemies.h"
#include "play/step_helpers.h"

namespace {

constexpr EnemyConstants bossDrone{BossDrone, 2, DrawDart, 20, 20, 10};
constexpr int TopSpeed = 10;
constexpr int LastPicture = 8;

} // namespace

void LaunchBossDrone(const DroneLaunch& launch)
{
    gameState.soundRequest = SoundLaunch;
    // work15 is not written: it keeps what the slot held.
    SpawnChildEnemy(launch.x, launch.y, bossDrone,
                    {{launch.angle, 0, launch.climb, launch.speed, 0, launch.braking, {}}});
}

void StepBossDrone(Enemy& drone)
{
    drone.x += drone.work12;
    drone.work12 += drone.work14 == 0 ? 1 : -1;
    drone.y -= drone.work11;
    // Capped only after the speed has changed, and only one way: a braking
    // drone speeds up leftwards until it leaves.
    if (drone.work12 > TopSpeed)
        drone.work12 = TopSpeed;
    StepPicture(drone.work10, 1, drone.frame, LastPicture);
    FreeWhenOutside(drone, {.left = -40, .right = 680});
    // The puff comes in the leaving frame too.
    SpawnEffect(drone.x - 20, drone.y, PuffBurst, 35, 0, 0, 0);
}
