#include "common/records.h"

#include <cstring>

GameState gameState;
Player player;
PlayerShot playerShots[PlayerShotCount];
Effect effects[EffectCount];
Caption captions[CaptionCount];
Enemy enemies[EnemyCount];
EnemyBullet enemyBullets[EnemyBulletCount];
LaserImpact laserImpacts[LaserImpactCount];
HomingLaser homingLasers[HomingLaserCount];
PointXY playerTrail[PlayerTrailLength];
PointXY playerPast[PlayerPastLength];
ScoreRecord scoreTable[ScoreTableRecords];

float sinTable[TrigTableSize];
float cosTable[TrigTableSize];

int32_t padBits;
int32_t livePadBits;
int32_t inputMode;
int32_t* replayBuffer;
int32_t replayLength;
int32_t replayCursor;
int32_t saveReplayOnExit;
int32_t mp3Music;
int32_t playerHitFlag;
int32_t titleVariant;
int64_t nextFrameTime;
int32_t rankingInserted;
int32_t newRankRow;
int32_t rankFlash;
char digitText[20];
char pathBuffer[256];

void ZeroAllRecords()
{
    std::memset(&gameState, 0, sizeof gameState);
    std::memset(&player, 0, sizeof player);
    std::memset(playerShots, 0, sizeof playerShots);
    std::memset(effects, 0, sizeof effects);
    std::memset(captions, 0, sizeof captions);
    std::memset(enemies, 0, sizeof enemies);
    std::memset(enemyBullets, 0, sizeof enemyBullets);
    std::memset(laserImpacts, 0, sizeof laserImpacts);
    std::memset(homingLasers, 0, sizeof homingLasers);
    std::memset(playerTrail, 0, sizeof playerTrail);
    std::memset(playerPast, 0, sizeof playerPast);
    std::memset(scoreTable, 0, sizeof scoreTable);
    std::memset(sinTable, 0, sizeof sinTable);
    std::memset(cosTable, 0, sizeof cosTable);
    padBits = 0;
    livePadBits = 0;
    inputMode = 0;
    replayLength = 0;
    replayCursor = 0;
    saveReplayOnExit = 0;
    mp3Music = 0;
    playerHitFlag = 0;
    titleVariant = 0;
    nextFrameTime = 0;
    rankingInserted = 0;
    newRankRow = 0;
    rankFlash = 0;
    std::memset(digitText, 0, sizeof digitText);
    std::memset(pathBuffer, 0, sizeof pathBuffer);
}
