// The stage-2 boss placed by its stage code over slots full of old words and
// run by the enemy pass, frame by frame, with a log of what each frame did:
// the phase each of the three steps ran in, the three slots' words, the sound
// request, the bullets each step spawned, the swoopers launched, the effects
// and, on request, the drawing calls.
#pragma once

#include "common/enemy_sets.h"
#include "common/records.h"
#include "play/boss_fixture.h"
#include "play/bosses/stage2_boss.h"
#include "play/enemies/enemies.h"
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

struct Stage2Frame {
    int frame = 0;                       // from 1, the frame of stage code 69
    int ran[3] = {-1, -1, -1};           // by slot: the phase the step ran in, -1 not stepped
    Enemy slots[3]{};                    // by slot, after the frame
    std::vector<EnemyBullet> bullets[3]; // by slot: what the step spawned, in slot order
    int sound = 0;
    std::vector<Enemy> swoopers; // as launched: swoopers are kept from stepping
    std::vector<Effect> effects;
    std::vector<DrawCall> draws; // with keepDraws

    const Enemy& upper() const { return slots[Stage2UpperPodSlot]; }
    const Enemy& core() const { return slots[Stage2CoreSlot]; }
    const Enemy& lower() const { return slots[Stage2LowerPodSlot]; }
    int corePhase() const { return ran[Stage2CoreSlot]; }
};

class Stage2BossTest : public BossTest {
  protected:
    static constexpr int ArrivalFrames = 136 + 20 + 71 + 96; // phases 0 to 3
    static constexpr int CycleFrames = 1083;                 // phases 4 to 11

    void SetUp() override
    {
        BossTest::SetUp();
        enemySteps[Stage2BossCore] = LoggedStep;
        enemySteps[Stage2BossPod] = LoggedStep;
        enemySteps[BossSwooper] = nullptr;
    }

    // Stage code 69 and the frames from its own up to the given one. What a
    // frame spawned is logged and taken out again, so the tables never fill.
    std::vector<Stage2Frame> Run(int frames)
    {
        SpawnCode(CodeBoss2);
        return RunOn(1, frames);
    }

    std::vector<Stage2Frame> RunOn(int first, int last)
    {
        std::vector<Stage2Frame> log;
        for (int frame = first; frame <= last; frame++)
            log.push_back(RunFrame(frame));
        return log;
    }

    Stage2Frame RunFrame(int frame)
    {
        Stage2Frame entry;
        entry.frame = frame;
        logging = &entry;
        std::vector<DrawCall> draws = Frame();
        logging = nullptr;
        if (keepDraws)
            entry.draws = std::move(draws);
        std::copy(enemies, enemies + 3, entry.slots);
        entry.sound = gameState.soundRequest;
        for (EnemyBullet& bullet : enemyBullets)
            bullet.active = 0;
        entry.swoopers = TakeEnemies(BossSwooper, Stage2LowerPodSlot + 1);
        entry.effects = TakeEffects();
        return entry;
    }

    // The frames whose step of the slot ran in the phase, in the n-th run of
    // it (0 the first).
    static std::vector<const Stage2Frame*> Ran(const std::vector<Stage2Frame>& log, int slot,
                                               int phase, int run = 0)
    {
        return RunOf(
            log, [slot](const Stage2Frame& f) { return f.ran[slot]; }, phase, run);
    }
    static std::vector<const Stage2Frame*> InPhase(const std::vector<Stage2Frame>& log, int phase,
                                                   int run = 0)
    {
        return Ran(log, Stage2CoreSlot, phase, run);
    }

    // The frames of a run that pass the test, each with its place in the run
    // (from 1).
    template <class Test>
    static std::vector<std::pair<int, const Stage2Frame*>>
    Where(const std::vector<const Stage2Frame*>& frames, Test test)
    {
        std::vector<std::pair<int, const Stage2Frame*>> found;
        for (size_t i = 0; i < frames.size(); i++) {
            if (test(*frames[i]))
                found.emplace_back(static_cast<int>(i) + 1, frames[i]);
        }
        return found;
    }
    // Those in which the slot's step spawned bullets.
    static std::vector<std::pair<int, const Stage2Frame*>>
    Firing(const std::vector<const Stage2Frame*>& frames, int slot)
    {
        return Where(frames, [slot](const Stage2Frame& f) { return !f.bullets[slot].empty(); });
    }
    static std::vector<int> Places(const std::vector<std::pair<int, const Stage2Frame*>>& frames)
    {
        std::vector<int> places;
        for (const auto& [place, frame] : frames)
            places.push_back(place);
        return places;
    }

    // The picture steps of the slot over these frames.
    static std::vector<int> Pictures(const std::vector<const Stage2Frame*>& frames, int slot)
    {
        std::vector<int> pictures;
        for (const Stage2Frame* frame : frames)
            pictures.push_back(frame->slots[slot].frame);
        return pictures;
    }

    static std::vector<BulletSeen> Seens(const std::vector<EnemyBullet>& bullets)
    {
        std::vector<BulletSeen> seen;
        for (const EnemyBullet& bullet : bullets)
            seen.push_back(Seen(bullet));
        return seen;
    }

    bool keepDraws = false;

  private:
    // Runs the real step and notes the phase it ran in and what it spawned.
    static void LoggedStep(Enemy& enemy)
    {
        bool before[EnemyBulletCount];
        for (int i = 0; i < EnemyBulletCount; i++)
            before[i] = enemyBullets[i].active != 0;
        const int slot = static_cast<int>(&enemy - enemies);
        const int phase = enemy.phase;
        if (enemy.type == Stage2BossCore)
            StepStage2BossCore(enemy);
        else
            StepStage2BossPod(enemy);
        if (logging == nullptr || slot > 2)
            return;
        logging->ran[slot] = phase;
        for (int i = 0; i < EnemyBulletCount; i++) {
            if (enemyBullets[i].active && !before[i])
                logging->bullets[slot].push_back(enemyBullets[i]);
        }
    }

    static inline Stage2Frame* logging = nullptr;
};
