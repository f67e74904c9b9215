// The stage-script interpreter: one code per step, every sixth frame of play
// and of the game-over scene. Its whole state lives in gameState.
#include "common/captions.h"
#include "common/records.h"
#include "play/play.h"
#include "play/reset.h"
#include "play/script/script.h"

#include <span>

namespace {

std::span<const int16_t> CurrentScript()
{
    switch (gameState.stage) {
    case 1:
        return StageScript1;
    case 2:
        return StageScript2;
    default:
        return StageScript3;
    }
}

// Counts one step of a wait; true once the code has held for `steps` steps.
bool WaitDone(int steps)
{
    gameState.scriptWait += 1;
    if (gameState.scriptWait > steps - 1) {
        gameState.scriptWait = 0;
        return true;
    }
    return false;
}

bool NoEnemyLeft()
{
    for (const Enemy& enemy : enemies) {
        if (enemy.state != EnemyFree)
            return false;
    }
    return true;
}

void GiveClearBonus()
{
    if (playerHitFlag != 0)
        return;
    SpawnCaption(CaptionClearBonus, 180, 17, 1);
    // The points come even when no caption slot was free.
    gameState.score += 10000;
}

void FlyOut(int flight)
{
    player.flightSpeed = 0;
    player.flightTimer = 0;
    player.flight = flight;
}

void StartEnding()
{
    LeavePlayFor(SceneRanking);
    // A demo keeps playing back and ends at its next input step, as after game over.
    if (inputMode == InputRecord)
        inputMode = InputLive;
    saveReplayOnExit = 1; // set as ever, though no save reads it now: saved states hold it
}

} // namespace

bool RunStageCode(int code)
{
    switch (code) {
    case CodeWaitLong:
        return WaitDone(6);
    case CodeWaitShort:
        return WaitDone(2);
    case CodeWaitNoEnemy:
        return NoEnemyLeft();
    case CodeStageCaption1:
        SpawnCaption(CaptionStage1, 180, 26, 2);
        return true;
    case CodeStageCaption2:
        SpawnCaption(CaptionStage2, 180, 26, 2);
        return true;
    case CodeStageCaption3:
        SpawnCaption(CaptionStage3, 180, 22, 2);
        return true;
    case CodeWarningBehind:
        SpawnCaption(CaptionWarningBehind, 180, 11, 1);
        gameState.soundRequest = SoundWarning;
        return true;
    case CodeBossWarning:
        SpawnCaption(CaptionBossWarning, 250, 22, 2);
        gameState.musicRequest = MusicAlarm;
        return true;
    case CodeComplete:
        SpawnCaption(CaptionComplete, 1000, 24, 1);
        GiveClearBonus();
        return true;
    case CodeStageClear:
        SpawnCaption(CaptionStageClear, 180, 19, 1);
        GiveClearBonus();
        return true;
    case CodeBossMusic:
        gameState.musicRequest = MusicBoss;
        return true;
    case CodeLastBossMusic:
        gameState.musicRequest = MusicLastBoss;
        return true;
    case CodeFinalFlyOut:
        FlyOut(FlightLeavingSlow);
        gameState.musicRequest = MusicEnding;
        return true;
    case CodeFlyOut:
        FlyOut(FlightLeavingFast);
        return true;
    case CodeNextStageFrom1:
    case CodeNextStageFrom2:
        // During game over the script stays here for good.
        if (gameState.lives < 0)
            return false;
        StartNextStage();
        return true;
    case CodeEnding:
        StartEnding();
        return true;
    default:
        // The spawning codes; any other code stalls the script.
        return SpawnCode(code);
    }
}

void StepStageScript()
{
    gameState.scriptDivider = 0;
    const std::span<const int16_t> script = CurrentScript();
    // Never read outside the script: past its end the position holds.
    if (gameState.scriptPos < 0 || gameState.scriptPos >= static_cast<int>(script.size()))
        return;
    gameState.scriptCode = script[gameState.scriptPos];
    if (!RunStageCode(gameState.scriptCode))
        return;
    // The stage end rewinds the position, so the next stage starts at entry 1.
    // The last entry holds the position rather than lead past the table.
    if (gameState.scriptPos < static_cast<int>(CurrentScript().size()) - 1)
        gameState.scriptPos += 1;
}

void StepScriptDivider()
{
    gameState.scriptDivider += 1;
    if (gameState.scriptDivider > 5)
        StepStageScript();
}
