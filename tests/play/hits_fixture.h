// Records and pictures for the tests of hits, kills, explosions, enemy
// bullets and the ship's death: the headless library with the explosion and
// bullet pictures under their own names (so the draw log names them), the
// ship far from everything, and the random numbers a step is about to draw.
#pragma once

#include "common/asset_handles.h"
#include "common/records.h"
#include "common/trig.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "play/enemies/enemies.h"
#include "play/saved_steps.h"
#include "shell/headless_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

class HitsTest : public HeadlessTest {
  protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        BuildTrigTables();
        // Every type stands still, whatever behaviours are registered.
        std::fill(std::begin(enemySteps), std::end(enemySteps), nullptr);
        LoadSet(explosionFrames, "BOM");
        LoadSet(sprites32, "32");
        LoadSet(sprites24, "24");
        gameState.scene = ScenePlay;
        gameState.lives = 2;
        player.x = -1000; // touches nothing unless a test moves it
        player.y = -1000;
        StartDrawCapture();
    }
    void TearDown() override
    {
        StopDrawCapture();
        HeadlessTest::TearDown();
    }

    SavedEnemySteps savedSteps;

    void LoadSet(std::span<int> set, const char* prefix)
    {
        for (size_t k = 0; k < set.size(); k++) {
            char name[32];
            std::snprintf(name, sizeof name, "%s_%03zu.bmp", prefix, k + 1);
            set[k] = Picture(name, 6, 6, 200, 100, 50);
        }
    }

    // A slot holding an alive enemy of a type without a case (it stands still).
    static Enemy& Alive(int slot, int x, int y, int hp, int drawClass, int halfW = 20,
                        int halfH = 20)
    {
        Enemy& enemy = enemies[slot];
        enemy.state = EnemyAlive;
        enemy.type = 42;
        enemy.x = x;
        enemy.y = y;
        enemy.hp = hp;
        enemy.drawClass = drawClass;
        enemy.halfW = halfW;
        enemy.halfH = halfH;
        enemy.killScore = 10;
        enemy.frame = 0;
        return enemy;
    }

    static PlayerShot& Shot(int slot, int x, int y, int kind, int damage, int halfW = 10,
                            int halfH = 5)
    {
        PlayerShot& shot = playerShots[slot];
        shot = {1, x, y, kind, halfW, halfH, damage, 0, 0, 0.0f};
        return shot;
    }

    // Every slot of a table's words set to a value no step writes, so a test
    // sees which words a spawn leaves as they were.
    static void FillWithLeftovers()
    {
        for (Enemy& enemy : enemies) {
            enemy = {};
            enemy.work9 = enemy.work10 = enemy.work11 = enemy.work12 = enemy.work13 = enemy.work14 =
                enemy.work15 = 777;
            enemy.explodeTime = 7.5f;
            enemy.frame = 777;
        }
        for (Effect& effect : effects) {
            effect = {};
            effect.frame = 4;
            effect.slowTick = 2;
        }
    }

    static int EffectsOfKind(int kind)
    {
        int count = 0;
        for (const Effect& effect : effects)
            count += effect.active == 1 && effect.kind == kind;
        return count;
    }

    static int EffectsInUse()
    {
        int count = 0;
        for (const Effect& effect : effects)
            count += effect.active != 0;
        return count;
    }

    // A filled circle as the flashes draw it.
    static void ExpectDisc(const DrawCall& call, int x, int y, int radius, unsigned int colour,
                           int blendMode, int opacity)
    {
        EXPECT_EQ(call.op, DrawOp::DrawCircle);
        EXPECT_EQ(call.x, x);
        EXPECT_EQ(call.y, y);
        EXPECT_EQ(call.radius, radius);
        EXPECT_EQ(call.color, colour);
        EXPECT_EQ(call.fill, 1);
        EXPECT_EQ(call.blendMode, blendMode);
        if (blendMode != BlendNone) {
            EXPECT_EQ(call.opacity, opacity);
        }
    }

    // The frame's drawing calls of one operation.
    static std::vector<DrawCall> Calls(const std::vector<DrawCall>& calls, DrawOp op)
    {
        std::vector<DrawCall> found;
        for (const DrawCall& call : calls) {
            if (call.op == op)
                found.push_back(call);
        }
        return found;
    }
};
