// A fixture for tests of the frame's sections: zeroed records, the headless
// library started in a temporary working folder, helpers to load pictures and
// sounds written into it, and the random numbers the game is about to draw.
#pragma once

#include "common/records.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/test_files.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ZeroAllRecords();
        startFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.path);
        SelectHeadlessBackend(true);
        HeadlessSetQuitFrame(0);
        HeadlessSetPadWords({});
        ASSERT_EQ(InitLibrary(), 0);
        HeadlessTakeAudioLog();
    }
    void TearDown() override
    {
        EndLibrary();
        std::filesystem::current_path(startFolder);
    }

    // Writes a one-colour picture into the working folder and loads it.
    int Picture(const char* name, int w, int h, uint8_t r, uint8_t g, uint8_t b)
    {
        testfiles::WriteBmp(folder.path / "bmp" / name, w, h, r, g, b);
        return LoadGraphFile((std::string("bmp\\") + name).c_str());
    }
    int Sound(const char* name)
    {
        testfiles::WriteWav(folder.path / "snd" / name);
        return LoadSound((std::string("snd\\") + name).c_str());
    }
    uint16_t Pixel(int x, int y) const { return BackBufferPixels()[y * ScreenWidth + x]; }

    // The numbers the next GetRandomUpTo calls with these limits will give,
    // leaving the sequence where it was.
    static std::vector<int> NextRandoms(std::initializer_list<int> limits, int rounds = 1)
    {
        const PlatformState saved = SavePlatformState();
        std::vector<int> numbers;
        for (int round = 0; round < rounds; round++) {
            for (int n : limits)
                numbers.push_back(GetRandomUpTo(n));
        }
        LoadPlatformState(saved);
        return numbers;
    }

    testfiles::TempFolder folder;
    std::filesystem::path startFolder;
};
