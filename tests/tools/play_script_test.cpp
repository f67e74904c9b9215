// ./play.sh before it builds: with nowhere to keep the saves it stops with one
// line saying what to set. A copy of it runs beside a stand-in for the build
// script, which only notes that it was reached.
#include "shell/test_files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(PlayScript, NoFolderForTheSavesSaysWhatToSet)
{
    testfiles::TempFolder dir;
    fs::copy_file(SHMUP_SOURCE_DIR "/play.sh", dir.path / "play.sh");
    fs::create_directory(dir.path / "scripts");
    testfiles::WriteFile(dir.path / "scripts/setup.sh",
                         "#!/bin/sh\ntouch \"$(dirname \"$0\")/../built\"\nexit 3\n");
    fs::permissions(dir.path / "scripts/setup.sh", fs::perms::owner_exec, fs::perm_options::add);
    struct Case {
        const char* what;
        const char* environment;
        bool built;
    };
    const Case cases[] = {
        {"neither HOME nor XDG_DATA_HOME", "", false},
        {"XDG_DATA_HOME only", "XDG_DATA_HOME=/nonexistent", true},
        {"SHMUP_ASSETS only", "SHMUP_ASSETS=/nonexistent", true},
        {"HOME only", "HOME=/nonexistent", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir.path / "built");
        const std::string command = "env -i PATH=\"$PATH\" " + std::string(c.environment) +
                                    " bash " + (dir.path / "play.sh").string() + " 2>" +
                                    (dir.path / "said").string();
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(fs::exists(dir.path / "built"), c.built);
        const std::string said = testfiles::ReadFile(dir.path / "said");
        if (c.built) {
            EXPECT_EQ(WEXITSTATUS(status), 3) << said;
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(said, "play.sh: HOME and XDG_DATA_HOME are both unset: set one of them (the "
                        "saves go to ${XDG_DATA_HOME:-$HOME/.local/share}/shmup), or "
                        "SHMUP_ASSETS to a folder of assets\n");
    }
}

} // namespace
