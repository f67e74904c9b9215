// The stage-3 drone launchers: they come in from a right-hand corner on a
// slant, cross the screen diagonally throwing out eight drones, and leave to
// the left with their engine flame. The down twin starts at the top, the up
// twin at the bottom.
#include "common/enemy_sets.h"
#include "common/records.h"
#include "play/bosses/boss_drone.h"
#include "play/enemies/enemies.h"
#include "play/step_helpers.h"

#include <algorithm>

namespace {

// work10 times the phases, work12 is the flame tick.
enum LauncherPhase {
    LauncherEntry = 0,
    LauncherLaunching = 1,
    LauncherLeaving = 2,
};

constexpr int LastLeavingPicture = 9;
constexpr int LaunchEvery = 12;

// Thrown out to the right at 8 px a frame, level, braking: it turns back and
// leaves to the left.
void LaunchDrone(const Enemy& launcher)
{
    LaunchBossDrone(
        {.x = launcher.x + 25, .y = launcher.y, .angle = 0, .climb = 0, .speed = 8, .braking = 1});
}

} // namespace

void StepDroneLauncher(Enemy& launcher)
{
    const int down = launcher.type == DroneLauncherUp ? -1 : 1;
    switch (launcher.phase) {
    case LauncherEntry:
        launcher.x -= 3;
        launcher.y += 2 * down;
        if (TickPast(launcher.work10, 30))
            launcher.phase = LauncherLaunching;
        break;
    case LauncherLaunching:
        launcher.x -= 2;
        launcher.y += 4 * down;
        if (TickPast(launcher.work10, 90))
            launcher.phase = LauncherLeaving;
        if (launcher.work10 % LaunchEvery == 1)
            LaunchDrone(launcher);
        break;
    case LauncherLeaving:
        launcher.x -= 4;
        if (TickPast(launcher.work10, 2))
            launcher.frame = std::min(launcher.frame + 1, LastLeavingPicture);
        StepEngineFlame(launcher.work12, launcher.x + 50, launcher.y, 28);
        break;
    default:
        break;
    }
    FreeWhenOutside(launcher, {.left = -80});
}
