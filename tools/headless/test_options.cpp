#include "headless/test_options.h"

#include "common/enemy_sets.h"
#include "common/records.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Counted down to 2 before the ship is drawn: even, at most 100, not 95 or 90.
constexpr int HeldInvincibility = 3;
// The smaller ring the ship draws at that count: (180 - 2) * 9.
constexpr int64_t InnerRingRadius = (180 - (HeldInvincibility - 1)) * 9;

// The farthest the ship moves in a frame (the first step of the entry): the
// rings are drawn after the move, the counter is held before it.
constexpr int64_t ShipStepReach = 38;

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// Whether an outlined circle of the inner ring's radius about the ship, after
// any move of the next frame, leaves every screen pixel inside it untouched.
// The outline takes the pixels that end a row of the disc or reach past the
// row above or below, so the farthest pixel must lie a pixel inside the
// disc's edge along both axes.
bool RingsMissTheScreen()
{
    const int64_t dx =
        std::max(std::abs(player.x), std::abs(player.x - (ScreenWidth - 1))) + ShipStepReach;
    const int64_t dy =
        std::max(std::abs(player.y), std::abs(player.y - (ScreenHeight - 1))) + ShipStepReach;
    const int64_t r2 = InnerRingRadius * InnerRingRadius;
    return dx * dx + (dy + 1) * (dy + 1) <= r2 && (dx + 1) * (dx + 1) + dy * dy <= r2;
}

bool IsBossCore(const Enemy& enemy)
{
    return enemy.state == EnemyAlive && (enemy.type == Stage1BossCore ||
                                         enemy.type == Stage2BossCore || enemy.type == Stage3Boss);
}

// The live boss core, else the nearest live enemy ahead of the ship and on
// the screen that the shots score on (no rock, pod or item); null for none.
const Enemy* Target()
{
    for (const Enemy& enemy : enemies) {
        if (IsBossCore(enemy)) {
            return &enemy;
        }
    }
    const Enemy* nearest = nullptr;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (const Enemy& enemy : enemies) {
        if (enemy.state != EnemyAlive || enemy.drawClass >= DrawObstacle || enemy.x <= player.x ||
            enemy.x >= ScreenWidth) {
            continue;
        }
        const int64_t dx = enemy.x - player.x;
        const int64_t dy = enemy.y - player.y;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = &enemy;
        }
    }
    return nearest;
}

} // namespace

void KeepShipOutOfReach()
{
    if (gameState.scene != ScenePlay || gameState.lives < 0) {
        return;
    }
    if (RingsMissTheScreen()) {
        player.invincibleTime = std::max(player.invincibleTime, HeldInvincibility);
    } else if (player.invincibleTime <= HeldInvincibility) {
        // Let go at once: counting down on its own it would pass 1 and show
        // the barrier.
        player.invincibleTime = 0;
    }
}

int32_t AutopilotPadWord(int32_t scripted)
{
    if (gameState.scene != ScenePlay) {
        return scripted;
    }
    int32_t word = PadButton2;
    if (const Enemy* target = Target()) {
        // Within a step of the target the ship holds still rather than
        // stepping over it and back.
        const int step = std::max(gameState.moveSpeed, 1);
        if (target->y < player.y - step) {
            word |= PadUp;
        } else if (target->y > player.y + step) {
            word |= PadDown;
        }
    }
    return word;
}
