#include "common/effects.h"
#include "common/enemy_sets.h"
#include "play/bosses/boss_drone.h"
#include "play/enemy_family_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using BossDroneFlight = EnemyFamilyTest;

// A drone thrown one way brakes, turns back and leaves the other way: a
// braking drone speeds up without limit, the other is capped at 10 px a frame.
// It climbs or sinks by its fixed vertical speed, is freed in the frame it
// passes x -40 or 680 and trails a puff 20 px behind it in every frame, that
// one included.
TEST_F(BossDroneFlight, OutBrakeTurnAndLeave)
{
    struct Case {
        DroneLaunch launch;
        int frames;      // until it is freed
        int furthestOut; // px beyond the launch point, the way it was thrown
    };
    const Case cases[] = {
        {{.x = 615, .y = 240, .angle = 0, .climb = -1, .speed = 8, .braking = 1}, 46, 36},
        {{.x = 69, .y = 401, .angle = 180, .climb = 2, .speed = -8, .braking = 0}, 79, 36},
        {{.x = 700, .y = 100, .angle = 0, .climb = 0, .speed = 8, .braking = 1}, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launch.x);
        ResetTables();
        LaunchBossDrone(c.launch);
        EXPECT_EQ(gameState.soundRequest, SoundLaunch);
        const Enemy& drone = enemies[0];
        int x = c.launch.x;
        int speed = c.launch.speed;
        int furthest = 0;
        for (int frame = 1; frame <= c.frames; frame++) {
            SCOPED_TRACE(frame);
            ASSERT_EQ(drone.state, EnemyAlive);
            for (Effect& effect : effects)
                effect.active = 0;
            Frame();
            x += speed;
            speed += c.launch.braking ? -1 : 1;
            speed = std::min(speed, 10);
            ASSERT_EQ(drone.x, x);
            ASSERT_EQ(drone.y, c.launch.y - c.launch.climb * frame);
            ASSERT_EQ(drone.work12, speed);
            furthest = std::max(furthest, (x - c.launch.x) * (c.launch.speed > 0 ? 1 : -1));
            const Effect& puff = effects[0];
            EXPECT_EQ(puff.active, 1);
            EXPECT_EQ(puff.kind, PuffBurst);
            EXPECT_EQ(puff.x, drone.x - 20);
            EXPECT_EQ(puff.y, drone.y);
            EXPECT_EQ(puff.frame, 0);
            EXPECT_EQ(puff.life, 35);
            EXPECT_EQ(puff.dx, 0);
            EXPECT_EQ(puff.dy, 0);
        }
        EXPECT_EQ(drone.state, EnemyFree);
        EXPECT_EQ(furthest, c.furthestOut);
    }
}

// The picture step moves on every second frame and runs 0..8.
TEST_F(BossDroneFlight, PictureSteps)
{
    LaunchBossDrone({.x = 320, .y = 240, .angle = 0, .climb = 0, .speed = 0, .braking = 1});
    std::vector<int> steps;
    for (int frame = 0; frame < 20; frame++) {
        Frame();
        enemies[0].x = 320; // keep it on screen
        steps.push_back(enemies[0].frame);
    }
    EXPECT_EQ(steps,
              (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 0, 0, 1}));
}

} // namespace
