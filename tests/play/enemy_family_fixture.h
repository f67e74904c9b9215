// Records for running enemy families frame by frame: every enemy and bullet
// slot free but full of an old occupant's words, the headless library started
// so that the enemy pass can draw, and helpers for the draw log.
#pragma once

#include "common/records.h"
#include "common/trig.h"
#include "platform/headless.h"
#include "play/play.h"
#include "shell/headless_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

class EnemyFamilyTest : public HeadlessTest {
  protected:
    static constexpr int32_t Old = 0x5a5a5a5a; // every word a slot held before

    void SetUp() override
    {
        HeadlessTest::SetUp();
        BuildTrigTables();
        FreeAllSlots();
        player.x = 320;
        player.y = 240;
    }

    static void FreeAllSlots()
    {
        for (Enemy& enemy : enemies) {
            std::memset(&enemy, 0x5a, sizeof enemy);
            enemy.state = EnemyFree;
        }
        for (EnemyBullet& bullet : enemyBullets) {
            std::memset(&bullet, 0x5a, sizeof bullet);
            bullet.active = 0;
        }
    }

    static int AliveCount()
    {
        int alive = 0;
        for (const Enemy& enemy : enemies)
            alive += enemy.state == EnemyAlive;
        return alive;
    }

    static std::vector<const EnemyBullet*> ActiveBullets()
    {
        std::vector<const EnemyBullet*> active;
        for (const EnemyBullet& bullet : enemyBullets) {
            if (bullet.active != 0)
                active.push_back(&bullet);
        }
        return active;
    }

    // Loads pictures named as the game's own ("70_001") into entries
    // first - 1 .. first + count - 2 of a set, so the draw log names them.
    void LoadSetPictures(std::span<int> set, const char* prefix, int first, int count)
    {
        for (int number = first; number < first + count; number++) {
            char name[32];
            std::snprintf(name, sizeof name, "%s_%03d.bmp", prefix, number);
            set[number - 1] = Picture(name, 8, 8, 0, 200, 0);
        }
    }

    // The picture calls of one frame's enemy pass.
    static std::vector<DrawCall> EnemyPassDraws()
    {
        StartDrawCapture();
        UpdateEnemies();
        std::vector<DrawCall> calls = TakeDrawCalls();
        StopDrawCapture();
        return calls;
    }
};
