/*
 * Checks both resets word by word: every record is first filled with non-zero bytes, the reset
 * runs, and its result is compared byte for byte with a copy of the old records to which only the
 * reset's intended writes were applied. Snapshot holds a copy of each record, and EachRecord pairs
 * every live record with its copy so that Take and Restore stay in step. SetUp scribbles the
 * records and takes `before`; each test builds its expected Snapshot from that and calls
 * ExpectSameRecords, so any word the reset writes by mistake, or fails to write, shows up as a
 * difference.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "common/records.h"
#include "play/play.h"
#include "play/reset.h"

namespace {

// Every record the reset may touch, copied whole so that any word it was not
// meant to write shows up as a difference.
struct Snapshot {
    GameState state;
    Player ship;
    PlayerShot shots[PlayerShotCount];
    Enemy enemyTable[EnemyCount];
    EnemyBullet bullets[EnemyBulletCount];
    Effect effectTable[EffectCount];
    Caption captionTable[CaptionCount];
    HomingLaser lasers[HomingLaserCount];
    LaserImpact impacts[LaserImpactCount];
    PointXY trail[PlayerTrailLength];
    PointXY past[PlayerPastLength];
    // Single words; ExpectSameRecords leaves them out, so the tests check them one by one.
    int32_t hitFlag, mode, music;

    // Calls copy(live, kept) for every record and its copy here.
    template <typename Copy> void EachRecord(Copy copy)
    {
        copy(gameState, state);
        copy(player, ship);
        copy(playerShots, shots);
        copy(enemies, enemyTable);
        copy(enemyBullets, bullets);
        copy(effects, effectTable);
        copy(captions, captionTable);
        copy(homingLasers, lasers);
        copy(laserImpacts, impacts);
        copy(playerTrail, trail);
        copy(playerPast, past);
        copy(playerHitFlag, hitFlag);
        copy(inputMode, mode);
        copy(mp3Music, music);
    }
    void Take()
    {
        // The size comes from the kept copy, declared with the same type and length as its live
        // record, so each copy covers that record whole.
        EachRecord([](auto& live, auto& kept) { std::memcpy(&kept, &live, sizeof kept); });
    }
    void Restore()
    {
        EachRecord([](auto& live, auto& kept) { std::memcpy(&live, &kept, sizeof kept); });
    }
};

// Compares raw bytes, padding included, and names the record in the failure message.
#define EXPECT_SAME_BYTES(a, b) EXPECT_EQ(std::memcmp(&(a), &(b), sizeof(a)), 0) << #a

void ExpectSameRecords(const Snapshot& got, const Snapshot& want)
{
    EXPECT_SAME_BYTES(got.state, want.state);
    EXPECT_SAME_BYTES(got.ship, want.ship);
    EXPECT_SAME_BYTES(got.shots, want.shots);
    EXPECT_SAME_BYTES(got.enemyTable, want.enemyTable);
    EXPECT_SAME_BYTES(got.bullets, want.bullets);
    EXPECT_SAME_BYTES(got.effectTable, want.effectTable);
    EXPECT_SAME_BYTES(got.captionTable, want.captionTable);
    EXPECT_SAME_BYTES(got.lasers, want.lasers);
    EXPECT_SAME_BYTES(got.impacts, want.impacts);
    EXPECT_SAME_BYTES(got.trail, want.trail);
    EXPECT_SAME_BYTES(got.past, want.past);
}

// Fills every byte with a different non-zero pattern.
template <typename T> void Scribble(T& object, uint8_t seed)
{
    auto* bytes = reinterpret_cast<uint8_t*>(&object);
    // Byte i is (seed + 7i + 1) | 1, so the low bit is always set and no byte is zero; with seed 1
    // the bytes run 3, 9, 17, ... A reset that writes zero therefore always shows.
    for (size_t i = 0; i < sizeof object; i++)
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + 1) | 1;
}

class ResetTest : public ::testing::Test {
  protected:
    std::unique_ptr<Snapshot> before = std::make_unique<Snapshot>();
    std::unique_ptr<Snapshot> after = std::make_unique<Snapshot>();

    void SetUp() override
    {
        // Zeroing first leaves every record not scribbled below at zero.
        ZeroAllRecords();
        Scribble(gameState, 1);
        Scribble(player, 2);
        Scribble(playerShots, 3);
        Scribble(enemies, 4);
        Scribble(enemyBullets, 5);
        Scribble(effects, 6);
        Scribble(captions, 7);
        Scribble(homingLasers, 8);
        Scribble(laserImpacts, 9);
        Scribble(playerTrail, 10);
        Scribble(playerPast, 11);
        // Non-zero values, so that the reset's clearing of the hit flag is seen, while the input
        // mode is expected to stay as set.
        playerHitFlag = 1;
        inputMode = InputPlayback;
        mp3Music = 1;
        before->Take();
    }
};

TEST_F(ResetTest, WritesItsWordsAndLeavesEveryOtherAsItWas)
{
    ResetNewGame();
    after->Take();

    // Build the expected records from the old ones by the reset's own steps.
    Snapshot& e = *before;
    e.state.stage = 1;
    e.state.score = 0;
    e.state.lives = 3;
    e.ship.form = FormB;
    e.ship.flight = FlightEntering;
    e.ship.frame = 0;
    e.ship.animTick = 0;
    e.ship.x = -1500;
    e.ship.y = 240;
    e.ship.spinMode = SpinNone;
    e.ship.spinAngle = 0.0f;
    e.ship.flightSpeed = 38;
    e.ship.flightTimer = 76;
    e.ship.optionCount = 0;
    e.ship.optionAnim = 0;
    e.ship.invincibleTime = 0;
    e.ship.orbitAngle = 0;
    e.state.beamTime = 0;
    e.state.shotIdleTime = 0;
    e.state.sightPulse = 0;
    e.state.sightHalfW = 0;
    e.state.sightHalfH = 0;
    e.state.moveSpeed = 4;
    e.state.buttonLatch = 0;
    e.state.transformLatch = 0;
    e.state.scriptDivider = 0;
    e.state.scriptWait = 0;
    e.state.scriptPos = 0;
    e.hitFlag = 0;
    PointXY oldPast[PlayerPastLength];
    std::memcpy(oldPast, e.past, sizeof oldPast);
    // The past shifts one on: entries 0 and 1 take the start point and old entries 1 to n-2 move
    // to 2 to n-1, so old entry 0 and the last one drop out.
    e.past[0] = e.past[1] = {-1500, 240};
    for (int i = 2; i < PlayerPastLength; i++)
        e.past[i] = oldPast[i - 1];
    // Only entries 0 to 30 are written; entry 31 keeps its old bytes, as the spot check below
    // confirms.
    for (int i = 0; i <= 30; i++)
        e.trail[i] = {-100, 240};
    for (int i = 0; i < 2; i++)
        e.ship.optionX[i] = e.ship.optionY[i] = -50;
    for (auto& s : e.shots)
        s.active = 0;
    for (auto& en : e.enemyTable)
        en.state = en.lockPending = en.lockAge = 0;
    for (auto& b : e.bullets)
        b.active = 0;
    for (auto& f : e.effectTable)
        f.active = 0;
    for (auto& c : e.captionTable)
        c.life = 0;
    for (auto& l : e.lasers)
        l.active = l.pointCount = 0;
    for (auto& i : e.impacts)
        i.active = 0;

    // Checked apart from ExpectSameRecords, which leaves these words out.
    ExpectSameRecords(*after, e);
    EXPECT_EQ(after->hitFlag, 0);
    EXPECT_EQ(after->mode, InputPlayback);
    // Spot checks of what the byte comparisons cover, for a readable failure.
    EXPECT_EQ(playerPast[1].x, -1500);
    EXPECT_EQ(playerTrail[31].x, before->trail[31].x);
    EXPECT_EQ(gameState.scene, before->state.scene);
}

TEST_F(ResetTest, StockOfLivesFollowsTheMusicMode)
{
    struct {
        int32_t mp3;
        int32_t lives;
    } const cases[] = {{1, 3}, {0, 2}};
    for (const auto& c : cases) {
        mp3Music = c.mp3;
        // Set to -1 first, so the value checked can only come from the reset.
        gameState.lives = -1;
        ResetNewGame();
        EXPECT_EQ(gameState.lives, c.lives) << c.mp3;
    }
}

// The next-stage reset writes what the new-game reset writes, from the same
// records, but for its own few words: one stage on, the way to the ship
// select, the ship entering from -500, and score, lives and options kept.
TEST_F(ResetTest, NextStageIsTheNewGameResetWithItsOwnWords)
{
    // The new-game reset's result is the base; Restore then puts the scribbled records back, so
    // StartNextStage starts from exactly the same input.
    ResetNewGame();
    auto expected = std::make_unique<Snapshot>();
    expected->Take();
    before->Restore();
    StartNextStage();
    after->Take();

    Snapshot& e = *expected;
    // The kept words are taken from before, because the reset ran on the scribbled values.
    e.state.stage = before->state.stage + 1;
    e.state.scene = SceneToShipSelect;
    e.state.sceneTimer = 0;
    e.state.score = before->state.score;
    e.state.lives = before->state.lives;
    e.ship.x = -500;
    e.ship.optionCount = before->ship.optionCount;
    // The past's head follows the ship's entry point of -500 rather than -1500.
    e.past[0] = e.past[1] = {-500, 240};

    ExpectSameRecords(*after, e);
    EXPECT_EQ(after->hitFlag, 0);
    EXPECT_EQ(gameState.stage, before->state.stage + 1);
    EXPECT_EQ(player.optionCount, before->ship.optionCount);
}

} // namespace
