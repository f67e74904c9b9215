// The stage-1 boss placed by its stage code and run by the enemy pass, frame
// by frame, with a log of what each frame did: the core's and pods' words,
// the sound request, the bullets, drones and effects it spawned.
#pragma once

#include "common/enemy_sets.h"
#include "common/records.h"
#include "common/trig.h"
#include "play/bosses/stage1_boss.h"
#include "play/enemies/enemies.h"
#include "play/play.h"
#include "play/script/script.h"
#include "shell/headless_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

struct BossFrame {
    int frame = 0; // from 1, the frame of the stage code
    Enemy core{};
    Enemy pods[6]{};
    int sound = 0;
    std::vector<EnemyBullet> bullets;
    std::vector<Enemy> drones; // as launched: drones are kept from stepping
    std::vector<Effect> effects;
};

class Stage1BossTest : public HeadlessTest {
  protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        BuildTrigTables();
        std::copy(std::begin(enemySteps), std::end(enemySteps), savedSteps);
    }
    void TearDown() override
    {
        std::copy(std::begin(savedSteps), std::end(savedSteps), enemySteps);
        HeadlessTest::TearDown();
    }

    // The frame of stage code 31 up to the given frame, one enemy pass each.
    // What a frame spawned is logged and taken out again, so the tables never
    // fill; drones stand still and are taken out at once, so that their words
    // are the launch's.
    std::vector<BossFrame> Run(int frames)
    {
        enemySteps[BossDrone] = nullptr;
        SpawnCode(CodeBoss1);
        return RunOn(1, frames);
    }

    std::vector<BossFrame> RunOn(int first, int last)
    {
        std::vector<BossFrame> log;
        for (int frame = first; frame <= last; frame++) {
            gameState.soundRequest = 0;
            UpdateEnemies();
            BossFrame& entry = log.emplace_back();
            entry.frame = frame;
            entry.core = enemies[CoreSlot];
            for (int pod = 0; pod < 6; pod++)
                entry.pods[pod] = enemies[FirstPodSlot + pod];
            entry.sound = gameState.soundRequest;
            for (EnemyBullet& bullet : enemyBullets) {
                if (bullet.active) {
                    entry.bullets.push_back(bullet);
                    bullet.active = 0;
                }
            }
            for (int slot = LastPodSlot + 1; slot < EnemyCount; slot++) {
                if (enemies[slot].state == EnemyAlive && enemies[slot].type == BossDrone) {
                    entry.drones.push_back(enemies[slot]);
                    enemies[slot].state = EnemyFree;
                }
            }
            for (Effect& effect : effects) {
                if (effect.active) {
                    entry.effects.push_back(effect);
                    effect.active = 0;
                }
            }
        }
        return log;
    }

    // The frames in which the core was in the phase, in order.
    static std::vector<const BossFrame*> InPhase(const std::vector<BossFrame>& log, int phase,
                                                 int cycle = 0)
    {
        std::vector<const BossFrame*> frames;
        int seen = 0;
        int previous = -1;
        for (size_t i = 0; i < log.size(); i++) {
            // The phase of the step is the one it started in.
            const int stepPhase = i == 0 ? 0 : log[i - 1].core.phase;
            if (stepPhase == phase && previous != phase)
                seen++;
            if (stepPhase == phase && seen == cycle + 1)
                frames.push_back(&log[i]);
            previous = stepPhase;
        }
        return frames;
    }

    EnemyStep savedSteps[LastEnemyType + 1] = {};
};
