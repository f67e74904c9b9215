// Runs each test in a fresh temporary working folder (AppLog.txt, sound files,
// the instance lock) with the headless settings back at their defaults.
#pragma once

#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "shmup-platform-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        oldFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        // A usable XDG_RUNTIME_DIR of the test's own, whatever the runner's:
        // the libraries look there, and some tests change it.
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        SelectHeadlessBackend(true);
        HeadlessSetSeed(5489);
        HeadlessSetPadWords({});
        HeadlessSetQuitFrame(0);
        HeadlessSetInitFailure(false);
        HeadlessSetFlipHook(nullptr);
        HeadlessSkipDrawing(false);
    }

    void TearDown() override
    {
        EndLibrary();
        HeadlessSetFlipHook(nullptr);
        SelectHeadlessBackend(true);
        std::filesystem::current_path(oldFolder);
        std::filesystem::remove_all(folder);
    }

    // The working folder's, or the one in `where`.
    static std::string AppLogText(const std::filesystem::path& where = ".")
    {
        std::ifstream in(where / "AppLog.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::filesystem::path oldFolder;
};
