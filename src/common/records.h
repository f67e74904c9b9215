// The game's shared records and tables. Every routine of the shell and of the
// play code works on these globals; nothing is passed around. All words are
// signed 32-bit unless declared float or double.
#pragma once

#include "common/record_fields.h"

#include <cstdint>

// ---- value sets -----------------------------------------------------------

enum Scene : int32_t {
    // 0, so a game state zeroed by ZeroAllRecords starts on the title scene.
    SceneTitle = 0,
    SceneStageStart = 1,
    ScenePlay = 2,
    SceneGameOver = 3,
    SceneRanking = 4,
    SceneToShipSelect = 10,
    SceneShipSelect = 11,
    SceneToTitle = 95,
    SceneDemoStart = 96,
    SceneCloseRanking = 97,
    SceneOpenRanking = 98,
    SceneGameStart = 99,
};

enum InputMode : int32_t {
    // 0, so inputMode reads as recording after ZeroAllRecords.
    InputRecord = 0,
    InputPlayback = 1,
    InputLive = 2,
};

enum PadBit : int32_t {
    // One bit each, so padBits and livePadBits can hold any mix. The directions take the low four
    // bits and the buttons the next four.
    PadDown = 0x1,
    PadLeft = 0x2,
    PadRight = 0x4,
    PadUp = 0x8,
    // PadAnyButton below is these four together, 0xF0. A test against it is true when any one of
    // them is held.
    PadButton1 = 0x10,
    PadButton2 = 0x20,
    PadButton3 = 0x40,
    PadButton4 = 0x80,
};

// Any of the four buttons: what the menus call "a button".
constexpr int32_t PadAnyButton = PadButton1 | PadButton2 | PadButton3 | PadButton4;

enum SoundRequest : int32_t {
    // No request is 0, so a zeroed soundRequest asks for no sound. The values run 1..21 with none
    // skipped.
    SoundTransform = 1,
    SoundGameStart = 2,
    SoundLastLifeLost = 3,
    SoundKillSmall = 4,
    SoundKillMedium = 5,
    SoundKillBoss = 6,
    SoundPlayerHit = 7,
    SoundLockOn = 8,
    SoundLaserLaunch = 9,
    SoundEnemyHit = 10,
    SoundItem = 11,
    SoundPlayerBeam = 12,
    SoundConfirm = 13,
    SoundVolley = 14,
    SoundShot = 15,
    SoundLaunch = 16,
    SoundBossCharge = 17,
    SoundSwooperLaunch = 18,
    SoundFan = 19,
    SoundEnemyBeam = 20,
    SoundWarning = 21,
};

enum MusicRequest : int32_t {
    // As with sounds, none is 0, so a zeroed musicRequest names no piece. The values run 1..9 with
    // none skipped.
    MusicTitle = 1,
    MusicStage1 = 2,
    MusicStage2 = 3,
    MusicStage3 = 4,
    MusicBoss = 5,
    MusicLastBoss = 6,
    MusicAlarm = 7,
    MusicInterlude = 8,
    MusicEnding = 9,
};

enum PlayerForm : int32_t {
    // 0, the form of a zeroed player.
    FormA = 0,
    FormB = 1,
    FormChangingToB = 2,
    FormChangingToA = 3,
};

enum Flight : int32_t {
    // 0, so a zeroed player starts entering.
    FlightEntering = 0,
    FlightControlled = 1,
    FlightLeavingFast = 2,
    FlightLeavingSlow = 3,
};

enum SpinMode : int32_t {
    // 0, so a zeroed player has no spin.
    SpinNone = 0,
    SpinDown = 1,
    SpinUp = 2,
    SpinHeld = 3,
};

enum EnemyState : int32_t {
    // 0 is free, so a zeroed enemy table has every slot free, and EnemyInUse counts any other
    // state as taken.
    EnemyFree = 0,
    // PlaceEnemy writes this state, and writing it is what takes the slot.
    EnemyAlive = 1,
    // Counted as in use, so FirstFreeEnemy skips an exploding enemy's slot until its state is set
    // back to EnemyFree.
    EnemyExploding = 2,
};

// ---- table sizes ----------------------------------------------------------

constexpr int PlayerShotCount = 51;
// Each count is the length of its table in SHMUP_GLOBALS. FirstFreeSlot scans a table in full, and
// when every slot is taken the spawns in enemy_spawning.cpp do nothing.
constexpr int EffectCount = 251;
constexpr int CaptionCount = 40;
// enemies[60], slots 0..59. FirstFreeEnemy returns the lowest free one: with slots 0..4 taken, a
// spawn lands in 5.
constexpr int EnemyCount = 60;
// SpawnEnemyBullet returns false once all 101 slots are in use.
constexpr int EnemyBulletCount = 101;
constexpr int LaserImpactCount = 61;
// Each of these lasers holds LaserTrailCapacity trail points, 150,000 points in all, by far the
// largest table in the list.
constexpr int HomingLaserCount = 100;
// The length of the trail array inside each HomingLaser. HomingLaserInUse keeps a laser's slot
// while its pointCount is nonzero.
constexpr int LaserTrailCapacity = 1500;
// optionX and optionY in Player are this long, two words each, and the Player size check counts
// them.
constexpr int MaxOptions = 2; // the option positions the ship has room for
// The lengths of the playerTrail and playerPast point arrays in the globals list.
constexpr int PlayerTrailLength = 32;
constexpr int PlayerPastLength = 7;
// ScoreRecord's extra array. With the score word that makes 11 words, the 44 bytes its size check
// asserts.
constexpr int ScoreExtraWords = 10;
// scoreTable holds this many ScoreRecords, 10 × 44 = 440 bytes.
constexpr int ScoreTableRecords = 10;
constexpr int RankingRows = 5;
constexpr int SavedScoreRecords = 7;
// The length in words of the buffer replayBuffer points to. ReplayRecordLimit sits 60 words below
// it.
constexpr int ReplayCapacity = 51000;
constexpr int ReplayRecordLimit = 50940;
// sinTable and cosTable have one entry per whole degree, matching the heading range 0..359.
constexpr int TrigTableSize = 360;

// ---- records --------------------------------------------------------------
// One list per record, its fields in order (see common/record_fields.h). A
// field is added to its list and nowhere else: the struct, ZeroAllRecords,
// the trace and the snapshot follow; a size check under the record, where
// there is one, fails until it counts the new word.

#define SHMUP_GAME_STATE_FIELDS(FIELD)                                                             \
    FIELD(int32_t, scene)                                                                          \
    FIELD(int32_t, stage)                                                                          \
    FIELD(int32_t, farScrollX)                                                                     \
    FIELD(int32_t, scrollDivider)                                                                  \
    FIELD(int32_t, nearScrollX)                                                                    \
    FIELD(int32_t, sceneTimer)                                                                     \
    FIELD(int32_t, sceneFlag)                                                                      \
    FIELD(int32_t, score)                                                                          \
    FIELD(int32_t, lives)                                                                          \
    FIELD(int32_t, shipType)                                                                       \
    /* One word, two uses: the menus' button latch and the play scene's fire cycle. */             \
    FIELD(int32_t, buttonLatch, fireCycle)                                                         \
    FIELD(int32_t, transformLatch)                                                                 \
    FIELD(int32_t, soundRequest)                                                                   \
    FIELD(int32_t, musicRequest)                                                                   \
    FIELD(int32_t, scriptDivider)                                                                  \
    FIELD(int32_t, scriptWait)                                                                     \
    FIELD(int32_t, scriptPos)                                                                      \
    FIELD(int32_t, scriptCode)                                                                     \
    FIELD(int32_t, lockFlash)                                                                      \
    FIELD(int32_t, idleTimer)                                                                      \
    FIELD(int32_t, moveSpeed)                                                                      \
    FIELD(int32_t, beamTime)                                                                       \
    FIELD(int32_t, replayEnd)                                                                      \
    FIELD(int32_t, idleAlternate)                                                                  \
    FIELD(int32_t, shotIdleTime)                                                                   \
    FIELD(int32_t, sightHalfW)                                                                     \
    FIELD(int32_t, sightHalfH)                                                                     \
    FIELD(int32_t, sightPulse)
// 28 words from 29 names, because buttonLatch and fireCycle share one word through the union
// SHMUP_DECLARE_FIELD makes. ForEachField visits that word once, as buttonLatch.
SHMUP_RECORD(GameState, SHMUP_GAME_STATE_FIELDS)
static_assert(sizeof(GameState) == 28 * 4);

#define SHMUP_PLAYER_FIELDS(FIELD)                                                                 \
    FIELD(int32_t, x)                                                                              \
    FIELD(int32_t, y)                                                                              \
    FIELD(int32_t, frame)                                                                          \
    FIELD(int32_t, animTick)                                                                       \
    FIELD(int32_t, spriteBase)                                                                     \
    FIELD(int32_t, form)                                                                           \
    FIELD(int32_t, flight)                                                                         \
    FIELD(int32_t, spinMode)                                                                       \
    FIELD(float, spinAngle)                                                                        \
    FIELD(float, spinComplement)                                                                   \
    FIELD(float, deathScale)                                                                       \
    FIELD(int32_t[MaxOptions], optionX)                                                            \
    FIELD(int32_t[MaxOptions], optionY)                                                            \
    FIELD(int32_t, optionAnim)                                                                     \
    FIELD(int32_t, optionCount)                                                                    \
    FIELD(int32_t, orbitAngle)                                                                     \
    FIELD(int32_t, flightSpeed)                                                                    \
    FIELD(int32_t, flightTimer)                                                                    \
    FIELD(int32_t, invincibleTime)
// 19 fields but 21 words: optionX and optionY take MaxOptions words each. The three floats take a
// word apiece, so the check also fails where float is not 4 bytes.
SHMUP_RECORD(Player, SHMUP_PLAYER_FIELDS)
static_assert(sizeof(Player) == 21 * 4);

#define SHMUP_PLAYER_SHOT_FIELDS(FIELD)                                                            \
    FIELD(int32_t, active)                                                                         \
    FIELD(int32_t, x)                                                                              \
    FIELD(int32_t, y)                                                                              \
    FIELD(int32_t, kind)                                                                           \
    FIELD(int32_t, halfW)                                                                          \
    FIELD(int32_t, halfH)                                                                          \
    FIELD(int32_t, damage)                                                                         \
    FIELD(int32_t, heading)                                                                        \
    FIELD(int32_t, offsetHeading)                                                                  \
    FIELD(float, spin)
// Ten fields, ten words. PlayerShotInUse reads only active, the first word.
SHMUP_RECORD(PlayerShot, SHMUP_PLAYER_SHOT_FIELDS)
static_assert(sizeof(PlayerShot) == 10 * 4);

// Here active is the third word, after x and y, not the first as in the shot and bullet records.
// EffectInUse reads it by name.
#define SHMUP_EFFECT_FIELDS(FIELD)                                                                 \
    FIELD(int32_t, x)                                                                              \
    FIELD(int32_t, y)                                                                              \
    FIELD(int32_t, active)                                                                         \
    FIELD(int32_t, kind)                                                                           \
    FIELD(int32_t, frame)                                                                          \
    FIELD(int32_t, life)                                                                           \
    FIELD(int32_t, dx)                                                                             \
    FIELD(int32_t, dy)                                                                             \
    FIELD(int32_t, slowTick)
SHMUP_RECORD(Effect, SHMUP_EFFECT_FIELDS)
static_assert(sizeof(Effect) == 9 * 4);

#define SHMUP_CAPTION_FIELDS(FIELD)                                                                \
    FIELD(int32_t, x)                                                                              \
    FIELD(int32_t, y)                                                                              \
    FIELD(int32_t, life)                                                                           \
    FIELD(int32_t, kind)                                                                           \
    FIELD(int32_t, halfHeight)                                                                     \
    FIELD(int32_t, closeSpeed)
// Six words and no active field. The in-use test below reads life instead.
SHMUP_RECORD(Caption, SHMUP_CAPTION_FIELDS)
static_assert(sizeof(Caption) == 6 * 4);

// Counting state as word 0, work9 to work15 are words 9 to 15. They are the seven words PlaceEnemy
// fills from WorkWords, in the same order.
#define SHMUP_ENEMY_FIELDS(FIELD)                                                                  \
    FIELD(int32_t, state)                                                                          \
    FIELD(int32_t, x)                                                                              \
    FIELD(int32_t, y)                                                                              \
    FIELD(int32_t, frame)                                                                          \
    FIELD(int32_t, type)                                                                           \
    FIELD(int32_t, hp)                                                                             \
    FIELD(int32_t, halfW)                                                                          \
    FIELD(int32_t, halfH)                                                                          \
    FIELD(int32_t, phase)                                                                          \
    FIELD(int32_t, work9)                                                                          \
    FIELD(int32_t, work10)                                                                         \
    FIELD(int32_t, work11)                                                                         \
    FIELD(int32_t, work12)                                                                         \
    FIELD(int32_t, work13)                                                                         \
    FIELD(int32_t, work14)                                                                         \
    FIELD(int32_t, work15)                                                                         \
    FIELD(int32_t, drawClass)                                                                      \
    FIELD(int32_t, killScore)                                                                      \
    FIELD(float, explodeTime)                                                                      \
    FIELD(int32_t, lockPending)                                                                    \
    FIELD(int32_t, lockAge)
// 21 words. PlaceEnemy writes all of them except explodeTime and any work word whose WorkWords
// entry is empty. Those keep the previous occupant's value.
SHMUP_RECORD(Enemy, SHMUP_ENEMY_FIELDS)
static_assert(sizeof(Enemy) == 21 * 4);

// As in Enemy, counting active as word 0, work9 and work10 are words 9 and 10, and heading is word
// 11.
#define SHMUP_ENEMY_BULLET_FIELDS(FIELD)                                                           \
    FIELD(int32_t, active)                                                                         \
    FIELD(int32_t, x)                                                                              \
    FIELD(int32_t, y)                                                                              \
    FIELD(int32_t, frame)                                                                          \
    FIELD(int32_t, kind)                                                                           \
    FIELD(int32_t, halfW)                                                                          \
    FIELD(int32_t, halfH)                                                                          \
    FIELD(int32_t, spin)                                                                           \
    FIELD(int32_t, yStep)                                                                          \
    FIELD(int32_t, work9)                                                                          \
    FIELD(int32_t, work10)                                                                         \
    FIELD(int32_t, heading)
// 12 words. SpawnEnemyBullet always writes active, x, y, frame, kind and the box, and writes
// heading, spin, yStep and work10 only for some kinds. It never writes work9, so a word it skips
// keeps the last bullet's value.
SHMUP_RECORD(EnemyBullet, SHMUP_ENEMY_BULLET_FIELDS)
static_assert(sizeof(EnemyBullet) == 12 * 4);

// Here active is the second word, between x and y.
#define SHMUP_LASER_IMPACT_FIELDS(FIELD)                                                           \
    FIELD(int32_t, x)                                                                              \
    FIELD(int32_t, active)                                                                         \
    FIELD(int32_t, y)                                                                              \
    FIELD(int32_t, age)
SHMUP_RECORD(LaserImpact, SHMUP_LASER_IMPACT_FIELDS)
static_assert(sizeof(LaserImpact) == 4 * 4);

#define SHMUP_LASER_TRAIL_POINT_FIELDS(FIELD)                                                      \
    FIELD(int32_t, x)                                                                              \
    FIELD(int32_t, y)                                                                              \
    FIELD(double, angle)                                                                           \
    FIELD(int32_t, age)
// No size check: the double angle sits between int words, so the record's size depends on the
// double's alignment.
SHMUP_RECORD(LaserTrailPoint, SHMUP_LASER_TRAIL_POINT_FIELDS)

#define SHMUP_HOMING_LASER_FIELDS(FIELD)                                                           \
    FIELD(int32_t, headX)                                                                          \
    FIELD(int32_t, headY)                                                                          \
    FIELD(int32_t, targetX)                                                                        \
    FIELD(int32_t, targetY)                                                                        \
    FIELD(int32_t, targetSlot)                                                                     \
    FIELD(int32_t, stepX)                                                                          \
    FIELD(int32_t, stepY)                                                                          \
    FIELD(double, heading)                                                                         \
    FIELD(int32_t, age)                                                                            \
    FIELD(LaserTrailPoint[LaserTrailCapacity], trail)                                              \
    FIELD(int32_t, pointCount)                                                                     \
    FIELD(int32_t, active)
SHMUP_RECORD(HomingLaser, SHMUP_HOMING_LASER_FIELDS)

#define SHMUP_POINT_XY_FIELDS(FIELD)                                                               \
    FIELD(int32_t, x)                                                                              \
    FIELD(int32_t, y)
SHMUP_RECORD(PointXY, SHMUP_POINT_XY_FIELDS)

#define SHMUP_SCORE_RECORD_FIELDS(FIELD)                                                           \
    FIELD(int32_t, score)                                                                          \
    FIELD(int32_t[ScoreExtraWords], extra)
SHMUP_RECORD(ScoreRecord, SHMUP_SCORE_RECORD_FIELDS)
static_assert(sizeof(ScoreRecord) == 44);

// ---- in-use tests, one per table --------------------------------------------
// A spawn takes the first slot whose test is false; clearing a table makes
// every slot's test false and touches nothing else.

inline bool PlayerShotInUse(const PlayerShot& shot)
{
    // Any nonzero active holds the slot, not only 1.
    return shot.active != 0;
}
// The passes move and draw only slots whose active is exactly 1.
inline bool EffectInUse(const Effect& effect)
{
    // So an effect whose active is nonzero but not 1 keeps its slot while being neither moved nor
    // drawn.
    return effect.active != 0;
}
inline bool CaptionInUse(const Caption& caption)
{
    // Negative life holds the slot as well as positive; only exactly 0 frees it.
    return caption.life != 0;
}
// An exploding enemy still holds its slot.
inline bool EnemyInUse(const Enemy& enemy)
{
    // An enemy holds its slot from PlaceEnemy's write of EnemyAlive until its state goes back to
    // EnemyFree.
    return enemy.state != EnemyFree;
}
inline bool EnemyBulletInUse(const EnemyBullet& bullet)
{
    // SpawnEnemyBullet writes active = 1 to take the slot, and any nonzero value keeps it.
    return bullet.active != 0;
}
inline bool LaserImpactInUse(const LaserImpact& impact)
{
    // The same rule applies to impacts, whose active word is the second.
    return impact.active != 0;
}
// An ended laser keeps its slot until its trail has faded.
inline bool HomingLaserInUse(const HomingLaser& laser)
{
    // A laser is free only when active and pointCount are both 0, so clearing active alone does
    // not release it.
    return laser.active != 0 || laser.pointCount != 0;
}

// The lowest slot of a table that its in-use test calls free, or null when
// every slot is taken: the one way a spawn finds its slot.
template <class Slot, int N> Slot* FirstFreeSlot(Slot (&table)[N], bool (*inUse)(const Slot&))
{
    // Walks the table from index 0, so the lowest free slot wins and the same table state always
    // gives the same slot. For example, with enemies 0 and 1 alive, 2 exploding and 3 free, slot 3
    // is returned.
    for (Slot& slot : table) {
        if (!inUse(slot))
            return &slot;
    }
    // Null when all N slots are in use. SpawnChildEnemy and SpawnEnemyBullet check for it and
    // spawn nothing.
    return nullptr;
}

// ---- the globals ----------------------------------------------------------
// Every record, table and word of the game, once:
//   RECORD(type, name)                  written as the game runs
//   SLOTS(record, name, count, inUse)   a table of slots and its in-use test
//   FIXED(type, name)                   built once at start-up
// The replay buffer is the one allocation and is not in the list: its
// pointer stays as start-up made it, and the snapshot carries its words.

#define SHMUP_GLOBALS(RECORD, SLOTS, FIXED)                                                        \
    RECORD(GameState, gameState)                                                                   \
    RECORD(Player, player)                                                                         \
    SLOTS(PlayerShot, playerShots, PlayerShotCount, PlayerShotInUse)                               \
    SLOTS(Effect, effects, EffectCount, EffectInUse)                                               \
    SLOTS(Caption, captions, CaptionCount, CaptionInUse)                                           \
    SLOTS(Enemy, enemies, EnemyCount, EnemyInUse)                                                  \
    SLOTS(EnemyBullet, enemyBullets, EnemyBulletCount, EnemyBulletInUse)                           \
    SLOTS(LaserImpact, laserImpacts, LaserImpactCount, LaserImpactInUse)                           \
    SLOTS(HomingLaser, homingLasers, HomingLaserCount, HomingLaserInUse)                           \
    RECORD(PointXY[PlayerTrailLength], playerTrail)                                                \
    RECORD(PointXY[PlayerPastLength], playerPast)                                                  \
    RECORD(ScoreRecord[ScoreTableRecords], scoreTable)                                             \
    FIXED(float[TrigTableSize], sinTable)                                                          \
    FIXED(float[TrigTableSize], cosTable)                                                          \
    RECORD(int32_t, padBits)                                                                       \
    RECORD(int32_t, livePadBits)                                                                   \
    RECORD(int32_t, inputMode)                                                                     \
    RECORD(int32_t, replayLength)                                                                  \
    RECORD(int32_t, replayCursor)                                                                  \
    RECORD(int32_t, saveReplayOnExit)                                                              \
    RECORD(int32_t, mp3Music)                                                                      \
    RECORD(int32_t, playerHitFlag)                                                                 \
    RECORD(int32_t, titleVariant)                                                                  \
    RECORD(int64_t, nextFrameTime)                                                                 \
    RECORD(int32_t, rankingInserted)                                                               \
    RECORD(int32_t, newRankRow)                                                                    \
    RECORD(int32_t, rankFlash)                                                                     \
    RECORD(char[20], digitText)                                                                    \
    RECORD(char[256], pathBuffer)

SHMUP_GLOBALS(SHMUP_DECLARE_GLOBAL, SHMUP_DECLARE_SLOTS, SHMUP_DECLARE_GLOBAL)

extern int32_t* replayBuffer; // ReplayCapacity words, allocated once at start-up

// Zero-fills every global of the list (the replay buffer pointer is left):
// the state the program starts in, and what test fixtures begin from.
void ZeroAllRecords();
