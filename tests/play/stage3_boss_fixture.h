// The stage-3 boss sent by its stage code over slots full of old words and run
// by the enemy pass, frame by frame, with a log of what each frame did: the
// boss's words, the sound request, and the bullets, swoopers and effects it
// spawned, and on request its drawing calls.
#pragma once

#include "common/enemy_sets.h"
#include "common/records.h"
#include "play/boss_fixture.h"
#include "play/bosses/stage3_boss.h"
#include "play/enemies/enemies.h"
#include "play/play.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

struct Stage3Frame {
    int frame = 0;      // from 1, the frame of the stage code
    int cycle = 0;      // 0 for the entry and the first cycle
    int phase = 0;      // the phase the boss's step began in
    int phaseFrame = 0; // from 1 within that phase
    Enemy boss{};
    int sound = 0;
    std::vector<EnemyBullet> bullets;
    std::vector<Enemy> swoopers; // as launched: they are kept from stepping
    std::vector<Effect> effects;
    std::vector<DrawCall> draws; // with keepDraws
};

class Stage3BossTest : public BossTest {
  protected:
    static constexpr int EntryFrames = 106;
    static constexpr int FirstCycleFrames = 2449;
    // From the second cycle on the boss sinks from y 239, not 240: its dive
    // and its rise take a frame more each.
    static constexpr int CycleFrames = 2451;

    // The frame of stage code 75 up to the given frame, one enemy pass each.
    // The boss takes slot 0. What a frame spawned is logged and taken out;
    // swoopers stand still, so that their words are the launch's.
    std::vector<Stage3Frame> Run(int frames)
    {
        enemySteps[BossSwooper] = nullptr;
        SpawnCode(CodeBoss3);
        std::vector<Stage3Frame> log;
        int cycle = 0;
        int phaseFrame = 0;
        for (int frame = 1; frame <= frames; frame++) {
            const int phase = enemies[0].phase;
            if (!log.empty() && log.back().phase == Stage3Reform && phase == Stage3WaitToFan)
                cycle++;
            phaseFrame = !log.empty() && log.back().phase == phase ? phaseFrame + 1 : 1;
            std::vector<DrawCall> draws = Frame();
            Stage3Frame& entry = log.emplace_back();
            entry.frame = frame;
            entry.cycle = cycle;
            entry.phase = phase;
            entry.phaseFrame = phaseFrame;
            if (keepDraws)
                entry.draws = std::move(draws);
            entry.boss = enemies[0];
            entry.sound = gameState.soundRequest;
            TakeSpawns(BossSwooper, 1, entry.bullets, entry.swoopers, entry.effects);
        }
        return log;
    }

    // The frames whose step began in the phase, in the given cycle.
    static std::vector<const Stage3Frame*> InPhase(const std::vector<Stage3Frame>& log, int phase,
                                                   int cycle = 0)
    {
        std::vector<const Stage3Frame*> frames;
        for (const Stage3Frame& entry : log) {
            if (entry.phase == phase && entry.cycle == cycle)
                frames.push_back(&entry);
        }
        return frames;
    }

    // The boss's picture in the frame's drawing calls.
    static const DrawCall* BossPicture(const Stage3Frame& frame)
    {
        for (const DrawCall& call : frame.draws) {
            if (call.op == DrawOp::DrawRotaGraph && call.picture.rfind("180_", 0) == 0)
                return &call;
        }
        return nullptr;
    }

    bool keepDraws = false;
};
