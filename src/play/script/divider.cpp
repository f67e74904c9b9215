/*
 * Runs one stage-script step on every sixth call, counted in scriptDivider.
 */
#include "common/records.h"
#include "play/play.h"

void StepScriptDivider()
{
    gameState.scriptDivider += 1;
    if (gameState.scriptDivider > 5)
        StepStageScript();
}
