// The game's shared records and tables. Every routine of the shell and of the
// play code works on these globals; nothing is passed around. All words are
// signed 32-bit unless declared float or double.
#pragma once

#include <cstdint>

// ---- value sets -----------------------------------------------------------

enum Scene : int32_t {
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
    InputRecord = 0,
    InputPlayback = 1,
    InputLive = 2,
};

enum PadBit : int32_t {
    PadDown = 0x1,
    PadLeft = 0x2,
    PadRight = 0x4,
    PadUp = 0x8,
    PadButton1 = 0x10,
    PadButton2 = 0x20,
    PadButton3 = 0x40,
    PadButton4 = 0x80,
};

// Any of the four buttons: what the menus call "a button".
constexpr int32_t PadAnyButton = PadButton1 | PadButton2 | PadButton3 | PadButton4;

enum SoundRequest : int32_t {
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
    FormA = 0,
    FormB = 1,
    FormChangingToB = 2,
    FormChangingToA = 3,
};

enum Flight : int32_t {
    FlightEntering = 0,
    FlightControlled = 1,
    FlightLeavingFast = 2,
    FlightLeavingSlow = 3,
};

enum SpinMode : int32_t {
    SpinNone = 0,
    SpinDown = 1,
    SpinUp = 2,
    SpinHeld = 3,
};

enum EnemyState : int32_t {
    EnemyFree = 0,
    EnemyAlive = 1,
    EnemyExploding = 2,
};

// ---- records --------------------------------------------------------------

struct GameState {
    int32_t scene;
    int32_t stage;
    int32_t farScrollX;
    int32_t scrollDivider;
    int32_t nearScrollX;
    int32_t sceneTimer;
    int32_t sceneFlag;
    int32_t score;
    int32_t lives;
    int32_t shipType;
    // One word, two uses: the menus' button latch and the play scene's fire cycle.
    union {
        int32_t buttonLatch;
        int32_t fireCycle;
    };
    int32_t transformLatch;
    int32_t soundRequest;
    int32_t musicRequest;
    int32_t scriptDivider;
    int32_t scriptWait;
    int32_t scriptPos;
    int32_t scriptCode;
    int32_t lockFlash;
    int32_t idleTimer;
    int32_t moveSpeed;
    int32_t beamTime;
    int32_t replayEnd;
    int32_t idleAlternate;
    int32_t shotIdleTime;
    int32_t sightHalfW;
    int32_t sightHalfH;
    int32_t sightPulse;
};
static_assert(sizeof(GameState) == 28 * 4);

struct Player {
    int32_t x;
    int32_t y;
    int32_t frame;
    int32_t animTick;
    int32_t spriteBase;
    int32_t form;
    int32_t flight;
    int32_t spinMode;
    float spinAngle;
    float spinComplement;
    float deathScale;
    int32_t optionX[2];
    int32_t optionY[2];
    int32_t optionAnim;
    int32_t optionCount;
    int32_t orbitAngle;
    int32_t flightSpeed;
    int32_t flightTimer;
    int32_t invincibleTime;
};
static_assert(sizeof(Player) == 21 * 4);

struct PlayerShot {
    int32_t active;
    int32_t x;
    int32_t y;
    int32_t kind;
    int32_t halfW;
    int32_t halfH;
    int32_t damage;
    int32_t heading;
    int32_t offsetHeading;
    float spin;
};
static_assert(sizeof(PlayerShot) == 10 * 4);

struct Effect {
    int32_t x;
    int32_t y;
    int32_t active;
    int32_t kind;
    int32_t frame;
    int32_t life;
    int32_t dx;
    int32_t dy;
    int32_t slowTick;
};
static_assert(sizeof(Effect) == 9 * 4);

struct Caption {
    int32_t x;
    int32_t y;
    int32_t life;
    int32_t kind;
    int32_t halfHeight;
    int32_t closeSpeed;
};
static_assert(sizeof(Caption) == 6 * 4);

struct Enemy {
    int32_t state;
    int32_t x;
    int32_t y;
    int32_t frame;
    int32_t type;
    int32_t hp;
    int32_t halfW;
    int32_t halfH;
    int32_t phase;
    int32_t work9;
    int32_t work10;
    int32_t work11;
    int32_t work12;
    int32_t work13;
    int32_t work14;
    int32_t work15;
    int32_t drawClass;
    int32_t killScore;
    float explodeTime;
    int32_t lockPending;
    int32_t lockAge;
};
static_assert(sizeof(Enemy) == 21 * 4);

struct EnemyBullet {
    int32_t active;
    int32_t x;
    int32_t y;
    int32_t frame;
    int32_t kind;
    int32_t halfW;
    int32_t halfH;
    int32_t spin;
    int32_t yStep;
    int32_t work9;
    int32_t work10;
    int32_t heading;
};
static_assert(sizeof(EnemyBullet) == 12 * 4);

struct LaserImpact {
    int32_t x;
    int32_t active;
    int32_t y;
    int32_t age;
};
static_assert(sizeof(LaserImpact) == 4 * 4);

struct LaserTrailPoint {
    int32_t x;
    int32_t y;
    double angle;
    int32_t age;
};

constexpr int LaserTrailCapacity = 1500;

struct HomingLaser {
    int32_t headX;
    int32_t headY;
    int32_t targetX;
    int32_t targetY;
    int32_t targetSlot;
    int32_t stepX;
    int32_t stepY;
    double heading;
    int32_t age;
    LaserTrailPoint trail[LaserTrailCapacity];
    int32_t pointCount;
    int32_t active;
};

struct PointXY {
    int32_t x;
    int32_t y;
};

constexpr int ScoreExtraWords = 10;

struct ScoreRecord {
    int32_t score;
    int32_t extra[ScoreExtraWords];
};
static_assert(sizeof(ScoreRecord) == 44);

// ---- table sizes ----------------------------------------------------------

constexpr int PlayerShotCount = 51;
constexpr int EffectCount = 251;
constexpr int CaptionCount = 40;
constexpr int EnemyCount = 60;
constexpr int EnemyBulletCount = 101;
constexpr int LaserImpactCount = 61;
constexpr int HomingLaserCount = 100;
constexpr int PlayerTrailLength = 32;
constexpr int PlayerPastLength = 7;
constexpr int ScoreTableRecords = 10;
constexpr int RankingRows = 5;
constexpr int SavedScoreRecords = 7;
constexpr int ReplayCapacity = 51000;
constexpr int ReplayRecordLimit = 50940;
constexpr int TrigTableSize = 360;

// ---- the globals ----------------------------------------------------------

extern GameState gameState;
extern Player player;
extern PlayerShot playerShots[PlayerShotCount];
extern Effect effects[EffectCount];
extern Caption captions[CaptionCount];
extern Enemy enemies[EnemyCount];
extern EnemyBullet enemyBullets[EnemyBulletCount];
extern LaserImpact laserImpacts[LaserImpactCount];
extern HomingLaser homingLasers[HomingLaserCount];
extern PointXY playerTrail[PlayerTrailLength];
extern PointXY playerPast[PlayerPastLength];
extern ScoreRecord scoreTable[ScoreTableRecords];

extern float sinTable[TrigTableSize];
extern float cosTable[TrigTableSize];

extern int32_t padBits;
extern int32_t livePadBits;
extern int32_t inputMode;
extern int32_t* replayBuffer; // ReplayCapacity words, allocated once at start-up
extern int32_t replayLength;
extern int32_t replayCursor;
extern int32_t saveReplayOnExit;
extern int32_t mp3Music;
extern int32_t playerHitFlag;
extern int32_t titleVariant;
extern int64_t nextFrameTime;
extern int32_t rankingInserted;
extern int32_t newRankRow;
extern int32_t rankFlash;
extern char digitText[20];
extern char pathBuffer[256];

// Zero-fills every record and table above (not the replay buffer pointer):
// the state the program starts in, and what test fixtures begin from.
void ZeroAllRecords();
