// Homing lasers in flight: each turns toward its target's slot at a limited
// rate, moves its head a fixed step, leaves a trail point per frame, and ends
// with an impact on reaching the target (or without one off the area). The
// trails fade for twenty frames after.
#include "common/asset_handles.h"
#include "common/trig.h"
#include "platform/platform.h"
#include "play/player/player.h"

#include <cmath>

namespace {

// A laser steers until it reaches this age and flies straight after.
constexpr int SteerAge = 100;
constexpr double MostTurnDegrees = 22;
// A step is 11.9 px, kept in hundredths.
constexpr double StepHundredths = 1190;
constexpr int Hundred = 100;
// The end window stands this far right of and below the target point.
constexpr int EndWindowShift = 10;
constexpr int AreaLeft = -400, AreaRight = 1040, AreaTop = -400, AreaBottom = 880;
// A trail point is drawn at ages 0..20 and removed after its last picture.
constexpr int LastTrailPointAge = 20;

// The window is the target's present half size about the last known target
// point, shifted right and down, not widened. A free slot ends the laser too.
bool ReachedTarget(const HomingLaser& laser, const Enemy& target)
{
    if (target.state == EnemyFree)
        return true;
    const int x = laser.targetX + EndWindowShift, y = laser.targetY + EndWindowShift;
    return x - target.halfW < laser.headX && laser.headX < x + target.halfW &&
           y - target.halfH < laser.headY && laser.headY < y + target.halfH;
}

// Turns by up to 22 degrees times the sine of the angle from the heading to
// the target, toward the target's side.
void Steer(HomingLaser& laser, const Enemy& target)
{
    laser.targetX = target.x;
    laser.targetY = target.y;
    const double c = std::cos(laser.heading);
    const double s = std::sin(laser.heading);
    const double dx = laser.targetX - laser.headX;
    const double dy = laser.targetY - laser.headY;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // On the target point the turn has no direction: the laser flies on unturned.
    if (distance == 0)
        return;
    laser.heading += (c * dy - s * dx) / (std::sqrt(c * c + s * s) * distance) *
                     SteerRadiansPerDegree * MostTurnDegrees;
}

bool OffArea(const HomingLaser& laser)
{
    return laser.headX < AreaLeft || laser.headX > AreaRight || laser.headY < AreaTop ||
           laser.headY > AreaBottom;
}

void FlyLaser(HomingLaser& laser)
{
    // Only a damaged snapshot holds a slot outside the table: it counts as a
    // free slot, so the laser ends where it is.
    if (laser.targetSlot < 0 || laser.targetSlot >= EnemyCount) {
        laser.active = 0;
        SpawnLaserImpact(laser.headX, laser.headY);
        return;
    }
    Enemy& target = enemies[laser.targetSlot];
    // Tested against the target point of the frame before.
    if (ReachedTarget(laser, target)) {
        laser.active = 0;
        ReleaseLock(target);
        SpawnLaserImpact(laser.headX, laser.headY);
        return;
    }
    if (laser.age < SteerAge)
        Steer(laser, target);
    laser.age += 1;
    laser.stepX = static_cast<int32_t>(std::cos(laser.heading) * StepHundredths);
    laser.stepY = static_cast<int32_t>(std::sin(laser.heading) * StepHundredths);
    const int fromX = laser.headX, fromY = laser.headY;
    // The head keeps no fraction: a full step is 11 px rightward or downward
    // and 12 px leftward or upward on the screen. Kept on purpose.
    laser.headX = (Hundred * laser.headX + laser.stepX) / Hundred;
    laser.headY = (Hundred * laser.headY + laser.stepY) / Hundred;
    if (laser.pointCount >= 0 && laser.pointCount < LaserTrailCapacity) {
        laser.trail[laser.pointCount] = {fromX, fromY, std::atan2(laser.stepY, laser.stepX), 0};
        laser.pointCount += 1;
    }
    if (OffArea(laser)) {
        laser.active = 0;
        ReleaseLock(target);
    }
}

} // namespace

void UpdateHomingLasers()
{
    for (HomingLaser& laser : homingLasers) {
        if (laser.active != 0)
            FlyLaser(laser);
    }
}

void DrawLaserTrails()
{
    for (HomingLaser& laser : homingLasers) {
        // Oldest first; the points that stay move forward over the removed.
        // The count is read from the records, so it is held to the trail's room.
        const int count =
            laser.pointCount < LaserTrailCapacity ? laser.pointCount : LaserTrailCapacity;
        int kept = 0;
        for (int i = 0; i < count; i++) {
            LaserTrailPoint point = laser.trail[i];
            if (point.age >= LastTrailPointAge) {
                // The last picture of a point is turned back the way it came:
                // kept on purpose.
                DrawRotaGraph(point.x, point.y, 1.0, point.angle + LaunchPi, Laser, 1, 0);
                continue;
            }
            DrawRotaGraph(point.x, point.y, 1.0, point.angle, Laser, 1, 0);
            point.age += 1;
            laser.trail[kept++] = point;
        }
        laser.pointCount = kept;
    }
}
