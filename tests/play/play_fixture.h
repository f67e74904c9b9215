// Shared set-up for the tests that run play frames on the records: zeroed
// records, built trig tables and a ship under control in mid-screen.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "common/records.h"
#include "common/trig.h"
#include "play/play.h"

// Points compare and print whole in the tests' expectations.
inline bool operator==(const PointXY& a, const PointXY& b)
{
    return a.x == b.x && a.y == b.y;
}

inline std::ostream& operator<<(std::ostream& out, const PointXY& p)
{
    return out << "(" << p.x << "," << p.y << ")";
}

// One play frame with this input, as the frame loop runs it (the requests of
// the frame before served), with the stage script held still: these tests
// are about the ship, and no enemy should come near it.
inline void PlayFrame(int32_t pad)
{
    gameState.soundRequest = 0;
    gameState.scriptDivider = 0;
    padBits = pad;
    RunPlayFrame();
}

class PlayTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ZeroAllRecords();
        BuildTrigTables();
        gameState.scene = ScenePlay;
        gameState.stage = 1;
        gameState.lives = 2;
        gameState.moveSpeed = 4;
        Controlled(FormA, 300, 240);
    }

    // A controlled, level ship of this form that has stood at (x, y) for a while.
    void Controlled(int32_t form, int x, int y)
    {
        player.flight = FlightControlled;
        player.form = form;
        player.frame = 6;
        player.x = x;
        player.y = y;
        for (PointXY& point : playerTrail)
            point = {x, y};
        for (PointXY& point : playerPast)
            point = {x, y};
    }

    void Frame(int32_t pad = 0) { PlayFrame(pad); }

    void Frames(int count, int32_t pad = 0)
    {
        for (int i = 0; i < count; i++)
            Frame(pad);
    }

    // Puts the fire cycle where the next frame's step brings it to `cycle`.
    void NextFireCycle(int cycle) { gameState.fireCycle = cycle == 0 ? 5 : cycle - 1; }

    static int ActiveShots()
    {
        int n = 0;
        for (const PlayerShot& shot : playerShots)
            n += shot.active != 0;
        return n;
    }
};
