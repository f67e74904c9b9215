// Records for stepping the stage script by hand: a game as the new-game reset
// leaves it, with one helper that runs a frame's script and enemy steps.
#pragma once

#include "common/records.h"
#include "common/trig.h"
#include "play/play.h"

#include <gtest/gtest.h>

class ScriptTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ZeroAllRecords();
        BuildTrigTables();
        inputMode = InputLive;
        ResetNewGame();
        gameState.scene = ScenePlay;
    }

  public:
    // The script's divider and the enemy pass, as a play frame runs them.
    static void PlayFrame()
    {
        StepScriptDivider();
        UpdateEnemies();
    }

    static void StandAt(int stage, int pos)
    {
        gameState.stage = stage;
        gameState.scriptPos = pos;
        gameState.scriptWait = 0;
    }

    static int CaptionsInUse()
    {
        int used = 0;
        for (const Caption& caption : captions)
            used += caption.life != 0;
        return used;
    }
};
