// The real game from start-up into play, headless in this process: the
// entry flight as a player meets it after choosing a ship.
#include <gtest/gtest.h>

#include "common/records.h"
#include "headless/scenario.h"
#include "tools/runner_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Frame numbers here are the scenario's own; at HandOver the play scene must have started with the
// ship at -500, and each later frame is checked as play frame n = frame - HandOver.
constexpr int HandOver = 132;  // the stage start hands over to play
// 132 + 77; s.frames is one more, so the first frame under control is also run and checked.
constexpr int LastEntry = 209; // the 77th play frame

TEST(PlayScenario, EntryOfEitherShipEndsAt166WhateverIsHeldThenControlBegins)
{
    // Held through the whole entry: none of it may move the ship off its course, fire a shot or
    // change its form.
    const int32_t held = PadButton1 | PadButton2 | PadButton4 | PadUp;
    for (int ship : {0, 1}) {
        SCOPED_TRACE(ship);
        testfiles::TempFolder dir;
        runnertest::MakeGameFolder(dir.path);
        Scenario s;
        s.dir = dir.path.string();
        s.frames = LastEntry + 1;
        s.captureDraws = true;
        // The title left in frame 10, the ship chosen and confirmed in frame 45.
        const int32_t choose = ship == 1 ? PadDown : 0;
        // Runs of (pad, frame count): frames 1-9 idle, button 2 in frame 10, 44 choose, 45 choose
        // and confirm, idle to 132, held for 133-209, then down in 210, the first controlled
        // frame.
        s.padWords = PadRuns({{0, 9},
                              {PadButton2, 1},
                              {0, 33},
                              {choose, 1},
                              {choose | PadButton2, 1},
                              {0, HandOver - 45},
                              {held, LastEntry - HandOver},
                              {PadDown, 1}});
        const std::string picture = ship == 0 ? "100_019" : "100_063";
        int lastX = -500;
        s.everyFrame = [&](const ScenarioFrame& f) {
            if (f.frame == HandOver) {
                EXPECT_EQ(gameState.scene, ScenePlay);
                EXPECT_EQ(player.x, -500);
            }
            if (f.frame <= HandOver || f.frame > LastEntry)
                return;
            const int n = f.frame - HandOver; // play frame 1..77
            SCOPED_TRACE(testing::Message() << "play frame " << n);
            // Steps 38, 37, ... down to -2 at n = 41, then -2 a frame: 41 * 39 - 861 = 738, plus
            // 36 * -2 = -72, takes -500 to 166.
            EXPECT_EQ(player.x - lastX, n <= 41 ? 39 - n : -2);
            lastX = player.x;
            EXPECT_EQ(player.y, 240);
            EXPECT_EQ(player.form, FormB);
            EXPECT_EQ(player.frame, 6);
            EXPECT_EQ(player.flight, n < 77 ? FlightEntering : FlightControlled);
            EXPECT_EQ(gameState.shipType, ship);
            for (const std::string& call : f.audio)
                EXPECT_EQ(call.find("se01"), std::string::npos) << call; // no form change
            EXPECT_EQ(
                std::count_if(std::begin(playerShots), std::end(playerShots), PlayerShotInUse), 0);
            int ships = 0;
            for (const DrawCall& call : f.draws) {
                // A prefix test: only pictures named 100_... count as the ship, and exactly one
                // must be drawn each frame.
                if (call.picture.rfind("100_", 0) != 0)
                    continue;
                ships++;
                EXPECT_EQ(call.picture, picture);
                EXPECT_EQ(call.x, player.x);
                EXPECT_EQ(call.y, 240);
                EXPECT_EQ(call.angle, 0.0);
            }
            EXPECT_EQ(ships, 1);
        };
        s.atFrame[LastEntry] = [](const ScenarioFrame&) {
            EXPECT_EQ(player.x, 166);
            EXPECT_EQ(player.flightSpeed, -2);
        };
        // Frame 210's down moves the ship 4 (moveSpeed) to y 244, while x stays at 166.
        s.atFrame[LastEntry + 1] = [](const ScenarioFrame&) {
            EXPECT_EQ(player.x, 166);
            EXPECT_EQ(player.y, 244);
            EXPECT_EQ(gameState.fireCycle, 1);
        };
        EXPECT_EQ(RunScenario(s), 0);
    }
}

} // namespace
