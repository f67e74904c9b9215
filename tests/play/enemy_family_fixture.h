// Records for running enemy families by hand: every slot of the enemy, bullet
// and effect tables holds an earlier occupant's words (only its in-use word
// says free), the asset pack's pictures are loaded so the draw log names them,
// and the ship stands where the test puts it.
#pragma once

#include "common/enemy_spawning.h"
#include "common/records.h"
#include "common/trig.h"
#include "platform/headless.h"
#include "play/play.h"
#include "shell/headless_fixture.h"
#include "shell/load_assets.h"
#include "shell/test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

class EnemyFamilyTest : public HeadlessTest {
  protected:
    // What every word of every slot holds before a spawn.
    static constexpr int32_t Old = 0x5a5a5a5a;

    void SetUp() override
    {
        HeadlessTest::SetUp();
        BuildTrigTables();
        ASSERT_TRUE(testfiles::AssetPackPresent());
        testfiles::LinkAssetPack(folder.path);
        LoadAssets();
        StartDrawCapture();
        ResetTables();
    }
    void TearDown() override
    {
        StopDrawCapture();
        HeadlessTest::TearDown();
    }

  public:
    // Old words everywhere, the ship at the centre but out of play, no drawing
    // calls kept; for each case of a table.
    static void ResetTables()
    {
        for (Enemy& enemy : enemies)
            MakeOld(enemy, &Enemy::state);
        for (EnemyBullet& bullet : enemyBullets)
            MakeOld(bullet, &EnemyBullet::active);
        for (Effect& effect : effects)
            MakeOld(effect, &Effect::active);
        player.x = 320;
        player.y = 240;
        // A dying ship: enemies and bullets pass it without a touch, so
        // contact never steals a sound or hit points from the enemy tested.
        gameState.lives = -1;
        gameState.soundRequest = 0;
        TakeDrawCalls();
    }

    // One enemy pass, the sound request cleared before it as the frame loop
    // clears it; the pass's drawing calls.
    static std::vector<DrawCall> Frame()
    {
        gameState.soundRequest = 0;
        UpdateEnemies();
        return TakeDrawCalls();
    }

    // Runs frames 1..last; calls check(frame) after each.
    template <class Check> static void Frames(int last, Check check)
    {
        for (int frame = 1; frame <= last; frame++) {
            Frame();
            check(frame);
        }
    }

    // A live enemy put straight into a slot, as a test's starting point; the
    // test sets the work words its case needs.
    static Enemy& PlaceAlive(int slot, int type, int drawClass, int x, int y, int frame, int phase)
    {
        Enemy& enemy = enemies[slot];
        enemy.state = EnemyAlive;
        enemy.type = type;
        enemy.drawClass = drawClass;
        enemy.x = x;
        enemy.y = y;
        enemy.frame = frame;
        enemy.phase = phase;
        return enemy;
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

    static int LiveBullets()
    {
        int live = 0;
        for (const EnemyBullet& bullet : enemyBullets)
            live += bullet.active != 0;
        return live;
    }

    static int LiveEnemies(int type)
    {
        int live = 0;
        for (const Enemy& enemy : enemies)
            live += enemy.state == EnemyAlive && enemy.type == type;
        return live;
    }

    static void FillBullets()
    {
        for (EnemyBullet& bullet : enemyBullets)
            bullet.active = 1;
    }

    // Takes the live enemies of this type from slot `first` on, the live
    // bullets and the live effects out of their tables, as they stood, and
    // fills their slots with old words again, so that every later spawn still
    // lands on old words.
    static std::vector<Enemy> TakeEnemies(int type, int first)
    {
        return Take(enemies, &Enemy::state, first, [type](const Enemy& enemy) {
            return enemy.state == EnemyAlive && enemy.type == type;
        });
    }

    static std::vector<EnemyBullet> TakeBullets()
    {
        return Take(enemyBullets, &EnemyBullet::active, 0,
                    [](const EnemyBullet& bullet) { return bullet.active != 0; });
    }

    static std::vector<Effect> TakeEffects()
    {
        return Take(effects, &Effect::active, 0,
                    [](const Effect& effect) { return effect.active != 0; });
    }

    // A launched child: alive and unlocked, picture 0, phase 0, the type's
    // constants, the work words work9..work15 as given (Old where the launch
    // leaves them) and the slot's old explosion time.
    static void ExpectLaunched(const Enemy& child, const EnemyConstants& constants,
                               const std::vector<int>& work)
    {
        EXPECT_EQ(child.state, EnemyAlive);
        EXPECT_EQ(child.lockPending, 0);
        EXPECT_EQ(child.lockAge, 0);
        EXPECT_EQ(child.frame, 0);
        EXPECT_EQ(child.phase, 0);
        EXPECT_EQ(child.type, constants.type);
        EXPECT_EQ(child.hp, constants.hp);
        EXPECT_EQ(child.drawClass, constants.drawClass);
        EXPECT_EQ(child.halfW, constants.halfW);
        EXPECT_EQ(child.halfH, constants.halfH);
        EXPECT_EQ(child.killScore, constants.killScore);
        EXPECT_EQ((std::vector<int>{child.work9, child.work10, child.work11, child.work12,
                                    child.work13, child.work14, child.work15}),
                  work);
        EXPECT_EQ(std::memcmp(&child.explodeTime, &Old, sizeof Old), 0);
    }

    // "80_023": picture number of the set named by its prefix.
    static std::string PictureName(int set, int number)
    {
        char name[16];
        std::snprintf(name, sizeof name, "%d_%03d", set, number);
        return name;
    }

    // The picture turn the draw log holds for a turn of whole degrees.
    static double Turn(int degrees) { return static_cast<float>(degrees * DrawRadiansPerDegree); }

  private:
    // Old words in every word of the slot but its in-use word, which says free.
    template <class Slot> static void MakeOld(Slot& slot, int32_t Slot::*inUse)
    {
        std::memset(&slot, 0x5a, sizeof slot);
        slot.*inUse = 0;
    }

    // The slots from `first` on that `taken` picks, in slot order, each made
    // old again.
    template <class Slot, int N, class Pick>
    static std::vector<Slot> Take(Slot (&table)[N], int32_t Slot::*inUse, int first, Pick taken)
    {
        std::vector<Slot> found;
        for (int i = first; i < N; i++) {
            if (taken(table[i])) {
                found.push_back(table[i]);
                MakeOld(table[i], inUse);
            }
        }
        return found;
    }
};

// The words of a bullet that a spawn writes or leaves; Old where it leaves
// them.
struct BulletSeen {
    int kind, x, y, halfW, halfH, frame, heading, spin, work10;
    bool operator==(const BulletSeen&) const = default;
};

inline BulletSeen Seen(const EnemyBullet& bullet)
{
    return {bullet.kind,  bullet.x,       bullet.y,    bullet.halfW, bullet.halfH,
            bullet.frame, bullet.heading, bullet.spin, bullet.work10};
}

inline std::ostream& operator<<(std::ostream& out, const BulletSeen& b)
{
    return out << "{kind " << b.kind << " at " << b.x << "," << b.y << " box " << b.halfW << "x"
               << b.halfH << " frame " << b.frame << " heading " << b.heading << " spin " << b.spin
               << " work10 " << b.work10 << "}";
}

// The live bullets in slot order.
inline std::vector<BulletSeen> BulletsSeen()
{
    std::vector<BulletSeen> seen;
    for (const EnemyBullet& bullet : enemyBullets) {
        if (bullet.active)
            seen.push_back(Seen(bullet));
    }
    return seen;
}
