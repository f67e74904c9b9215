// Shared set-up for the tests that step the front-end scenes on the records.
#pragma once

#include <gtest/gtest.h>

#include "common/records.h"
#include "shell/scenes.h"

// The records as start-up leaves them, with no requests pending.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ZeroAllRecords();
        gameState.stage = 1;
        gameState.lives = 2;
        inputMode = InputLive;
    }

    // One frame of the scene machine with this input. The frame loop serves and
    // clears the requests after every frame; the last ones stay readable here.
    void Frame(int32_t pad = 0)
    {
        gameState.soundRequest = 0;
        gameState.musicRequest = 0;
        padBits = pad;
        RunScene();
    }

    void Frames(int count, int32_t pad = 0)
    {
        for (int i = 0; i < count; i++)
            Frame(pad);
    }

    void Enter(int32_t scene)
    {
        gameState.scene = scene;
        gameState.sceneTimer = 0;
        gameState.sceneFlag = 0;
    }
};
