// The stage scripts and what their codes do, for the interpreter and its tests.
#pragma once

#include <cstdint>

// The codes with a meaning of their own; every other code from 9 to 89 sends
// a group of enemies. 5, 6, 40..49 and values outside 0..89 stall the script.
enum StageCode : int16_t {
    CodeWaitLong = 0,
    CodeWaitShort = 1,
    CodeStageCaption1 = 2,
    CodeStageCaption2 = 3,
    CodeStageCaption3 = 4,
    CodeWarningBehind = 7,
    CodeBossWarning = 8,
    CodeWaitNoEnemy = 30,
    CodeBoss1 = 31,
    CodeNextStageFrom1 = 32,
    CodeNextStageFrom2 = 33,
    CodeBossMusic = 34,
    CodeLastBossMusic = 35,
    CodeComplete = 36,
    CodeFinalFlyOut = 37,
    CodeFlyOut = 38,
    CodeStageClear = 39,
    CodeBoss2 = 69,
    CodeBoss3 = 75,
    CodeEnding = 76,
};

constexpr int StageScript1Length = 300;
constexpr int StageScript2Length = 380;
constexpr int StageScript3Length = 300;
extern const int16_t StageScript1[StageScript1Length];
extern const int16_t StageScript2[StageScript2Length];
extern const int16_t StageScript3[StageScript3Length];

// Carries out one code of a script step; false when the script is to stay on
// it (a wait not yet over, a stall, the stage end during game over).
bool RunStageCode(int code);

// Sends the groups of a spawning code, member by member. False when the code
// sends nothing.
bool SpawnCode(int code);
