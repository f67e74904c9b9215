// Play tests that read the draw log: the stand-in pictures loaded once per
// suite as the game loads them, each test starting from zeroed records, and
// helpers that capture a step's or a frame's drawing calls.
#pragma once

#include "platform/headless.h"
#include "platform/platform.h"
#include "play_fixture.h"
#include "shell/load_assets.h"
#include "shell/test_files.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Builds a picture name from the set prefix and a three-digit, zero-padded number: Picture("100",
// 89) gives "100_089".
inline std::string Picture(const char* set, int number)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s_%03d", set, number);
    return name;
}

// Converts whole degrees to radians, so 90 gives about 1.5708.
inline double Radians(double degrees)
{
    return degrees * 3.14159265358979 / 180;
}

class PlayDraws : public PlayTest {
  protected:
    // Runs once per suite: remembers the working folder, links the asset pack into a temporary
    // folder and moves into it so relative asset paths resolve, then starts the headless library
    // and loads the pictures.
    static void SetUpTestSuite()
    {
        folder = new testfiles::TempFolder;
        startFolder = std::filesystem::current_path();
        testfiles::LinkAssetPack(folder->path);
        std::filesystem::current_path(folder->path);
        SelectHeadlessBackend(true);
        HeadlessSetQuitFrame(0);
        ASSERT_EQ(InitLibrary(), 0);
        LoadAssets();
    }
    static void TearDownTestSuite()
    {
        // Undoes the set-up in reverse: the library ends before the working folder is restored and
        // the temporary folder is deleted.
        EndLibrary();
        std::filesystem::current_path(startFolder);
        delete folder;
    }
    void SetUp() override
    {
        PlayTest::SetUp();
        // Drops any drawing calls left over, so each test's log starts empty.
        TakeDrawCalls();
    }

    static std::vector<DrawCall> Capture(void (*step)())
    {
        // Capture starts before the step and the calls are taken before it stops, so only the
        // step's own calls are returned.
        StartDrawCapture();
        step();
        std::vector<DrawCall> calls = TakeDrawCalls();
        StopDrawCapture();
        return calls;
    }

    static std::vector<DrawCall> DrawnFrame(int32_t pad = 0)
    {
        StartDrawCapture();
        PlayFrame(pad);
        std::vector<DrawCall> calls = TakeDrawCalls();
        StopDrawCapture();
        return calls;
    }

    // The pictures drawn whose names start with this set prefix ("100_").
    static std::vector<DrawCall> Pictures(const std::vector<DrawCall>& calls, const char* prefix)
    {
        std::vector<DrawCall> found;
        for (const DrawCall& call : calls) {
            // rfind(prefix, 0) == 0 is a starts-with test, and only DrawRotaGraph calls count.
            if (call.op == DrawOp::DrawRotaGraph && call.picture.rfind(prefix, 0) == 0)
                found.push_back(call);
        }
        return found;
    }

    static inline testfiles::TempFolder* folder = nullptr;
    static inline std::filesystem::path startFolder;
};

inline void ExpectCentred(const DrawCall& call, const std::string& picture, int x, int y,
                          double degrees = 0, double scale = 1.0)
{
    EXPECT_EQ(call.op, DrawOp::DrawRotaGraph);
    EXPECT_EQ(call.picture, picture);
    EXPECT_EQ(call.x, x);
    EXPECT_EQ(call.y, y);
    // The angle is compared with a tolerance because it comes from a conversion; the scale must
    // match exactly.
    EXPECT_NEAR(call.angle, Radians(degrees), 1e-6);
    EXPECT_EQ(call.scale, scale);
    EXPECT_EQ(call.transFlag, 1);
    EXPECT_EQ(call.turnFlag, 0);
}
