#include "play/bosses/swooper_launch.h"

#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"

namespace {

constexpr EnemyConstants bossSwooper{BossSwooper, 6, DrawSwooper, 20, 10, 10};
constexpr int LastCount = 6;
constexpr int LaunchSpeed = -10; // x falls by this: thrown out to the right

} // namespace

void LaunchBossSwooper(int x, int y, int32_t& counter)
{
    if (++counter > LastCount)
        counter = 0;
    gameState.soundRequest = SoundSwooperLaunch;
    // work14 and work15 are not written: they keep what the slot held.
    SpawnChildEnemy(x, y, bossSwooper, {{0, 0, 0, LaunchSpeed, counter - 3, {}, {}}});
}
