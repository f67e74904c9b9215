// The stage-1 boss placed by its stage code over slots full of old words and
// run by the enemy pass, frame by frame, with a log of what each frame did:
// the core's and pods' words, the sound request, the bullets, drones and
// effects it spawned, and on request its drawing calls.
#pragma once

#include "common/enemy_sets.h"
#include "common/records.h"
#include "common/trig.h"
#include "play/boss_fixture.h"
#include "play/bosses/stage1_boss.h"
#include "play/enemies/enemies.h"
#include "play/play.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

struct BossFrame {
    int frame = 0;     // from 1, the frame of the stage code
    int corePhase = 0; // the phase the core's step began in
    Enemy core{};
    Enemy pods[6]{};
    int sound = 0;
    std::vector<EnemyBullet> bullets;
    std::vector<Enemy> drones; // as launched: drones are kept from stepping
    std::vector<Effect> effects;
    std::vector<DrawCall> draws; // with keepDraws
};

class Stage1BossTest : public BossTest {
  protected:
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
            const int corePhase = enemies[Stage1CoreSlot].phase;
            std::vector<DrawCall> draws = Frame();
            BossFrame& entry = log.emplace_back();
            entry.corePhase = corePhase;
            if (keepDraws)
                entry.draws = std::move(draws);
            entry.frame = frame;
            entry.core = enemies[Stage1CoreSlot];
            for (int pod = 0; pod < 6; pod++)
                entry.pods[pod] = enemies[Stage1FirstPodSlot + pod];
            entry.sound = gameState.soundRequest;
            TakeSpawns(BossDrone, Stage1LastPodSlot + 1, entry.bullets, entry.drones,
                       entry.effects);
        }
        return log;
    }

    // The frames whose core step began in the phase, in the cycle's run of it.
    static std::vector<const BossFrame*> InPhase(const std::vector<BossFrame>& log, int phase,
                                                 int cycle = 0)
    {
        return RunOf(
            log, [](const BossFrame& f) { return f.corePhase; }, phase, cycle);
    }

    // The frames whose step pod 1 ran in the phase, in its n-th run of it. A
    // pod takes a phase in the frame the core gives it and steps in it at once.
    static std::vector<const BossFrame*> PodFrames(const std::vector<BossFrame>& log, int phase,
                                                   int run = 0)
    {
        return RunOf(
            log, [](const BossFrame& f) { return f.pods[0].phase; }, phase, run);
    }

    bool keepDraws = false;
};
