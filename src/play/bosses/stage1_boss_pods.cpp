// The stage-1 boss pods: each flies the path of the phase its core gives it,
// showing warning lines before it fires its lasers, and docks beside the core
// or lines up in its row to rush across the screen.
#include "common/effects.h"
#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "common/enemy_spawning.h"
#include "common/records.h"
#include "platform/platform.h"
#include "play/bosses/stage1_boss.h"
#include "play/enemies/enemies.h"
#include "play/step_helpers.h"

#include <algorithm>
#include <iterator>

namespace {

// Pods 1 to 3 spread to the bottom edge and fire up from it, pods 4 to 6 to
// the top edge and fire down; the two halves turn opposite ways.
struct PodPath {
    int dockX; // beside the core, from its centre
    int dockY;
    int spreadX; // per frame while spreading
    int spreadY;
    int rowY; // lining up, at x RowX
    bool lowerHalf;
};

constexpr PodPath podPaths[] = {
    {-60, -100, 0, 5, 15, true},    // pod 1
    {-85, -60, -2, 4, 103, true},   // pod 2
    {-110, -20, -4, 3, 191, true},  // pod 3
    {-110, 20, -4, -3, 279, false}, // pod 4
    {-85, 60, -2, -4, 367, false},  // pod 5
    {-60, 100, 0, -5, 455, false},  // pod 6
};

constexpr int StationX = 500; // where the pods enter to and come back to
constexpr int RowX = 600;
constexpr int BottomEdge = 460;
constexpr int TopEdge = 20;
constexpr int OffScreenX = -100;
constexpr int LastPicture = 12;

// work10 counts to the next laser and is never reset between phases: kept on
// purpose, a new volley starts where the last one's count stopped.
void FireLaser(Enemy& pod, int kind)
{
    if (TickPast(pod.work10, 10)) {
        gameState.soundRequest = SoundLaunch;
        SpawnEnemyBullet(pod.x, pod.y, kind, 5, 5);
    }
}

void DrawWarningLine(int x1, int y1, int x2, int y2)
{
    DrawLine(x1, y1, x2, y2, MakeColor(180, 0, 100));
}

// Flies toward the target; within 10 px on both axes (strictly) the pod moves
// on to its next phase, but still makes this frame's move and is never put
// onto the target.
void HomeOn(Enemy& pod, int targetX, int targetY, float speedX, float speedY)
{
    pod.work15 = AngleDeg(pod.x, pod.y, targetX, targetY) - 90;
    if (BoxesOverlap(targetX, targetY, 10, 10, pod.x, pod.y, 0, 0))
        pod.phase += 1;
    pod.work15 = WrapHeading(pod.work15);
    pod.x = AlongHeadingX(pod.x, pod.work15, speedX);
    pod.y = AlongHeadingY(pod.y, pod.work15, speedY);
}

void Dock(Enemy& pod, const PodPath& path)
{
    pod.x = enemies[Stage1CoreSlot].x + path.dockX;
    pod.y = enemies[Stage1CoreSlot].y + path.dockY;
}

void StepPhase(Enemy& pod, const PodPath& path)
{
    switch (pod.phase) {
    case PodEnter:
        if (pod.x > StationX)
            pod.x -= 5;
        break;
    case PodAimLeft:
        DrawWarningLine(pod.x, pod.y, 0, pod.y);
        break;
    case PodFireLeft:
        FireLaser(pod, BulletLaserLeft);
        break;
    case PodSpread:
        pod.x += path.spreadX;
        pod.y += path.spreadY;
        pod.y = path.lowerHalf ? std::min(pod.y, BottomEdge) : std::max(pod.y, TopEdge);
        break;
    case PodTurn:
        if (path.lowerHalf) {
            pod.x += 1;
            pod.work9 = WrapHeading(pod.work9 - 2);
        } else {
            pod.x -= 1;
            pod.work9 += 2;
        }
        break;
    case PodAimAcross:
        DrawWarningLine(pod.x, 0, pod.x, ScreenHeight);
        break;
    case PodFireAcross:
        FireLaser(pod, path.lowerHalf ? BulletLaserUp : BulletLaserDown);
        break;
    case PodDock:
        if (pod.work9 != 0) {
            if (path.lowerHalf)
                TurnPast359(pod.work9, 2);
            else
                pod.work9 = std::max(pod.work9 - 2, 0);
        }
        HomeOn(pod, enemies[Stage1CoreSlot].x + path.dockX, enemies[Stage1CoreSlot].y + path.dockY,
               4, 3);
        break;
    case PodDocked:
        Dock(pod, path);
        break;
    case PodDockedFire:
        Dock(pod, path);
        FireLaser(pod, BulletLaserLeft);
        break;
    case PodLineUp:
        HomeOn(pod, RowX, path.rowY, 3, 3);
        break;
    case PodRush:
        pod.x = std::max(pod.x - 12, OffScreenX);
        SpawnEffect(pod.x, pod.y, GlowTrail, 6, 0, 0, 0);
        break;
    case PodComeBack:
        pod.x = std::min(pod.x + 3, StationX);
        break;
    default: // lined up, off screen: waiting for the core
        break;
    }
}

} // namespace

void StepStage1BossPod(Enemy& pod)
{
    // The pod number picks the path; a pod without one stands still.
    if (pod.work14 < 1 || pod.work14 > static_cast<int>(std::size(podPaths)))
        return;
    StepPhase(pod, podPaths[pod.work14 - 1]);
    LoopCount(pod.frame, 0, LastPicture);
}
