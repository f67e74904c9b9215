// What the libraries print while the window backend starts is held back from
// the terminal and handed to the caller, which writes it to "AppLog.txt".
#include "platform_fixture.h"

#include "platform/internal.h"

#include <fcntl.h>

using StderrHoldTest = PlatformTest;

TEST_F(StderrHoldTest, WhatIsPrintedWhileHeldIsReturnedNotShown)
{
    // The test's own stand-in for the terminal.
    std::fflush(stderr);
    int terminal = dup(STDERR_FILENO);
    int shown = open("shown.txt", O_CREAT | O_TRUNC | O_WRONLY, 0600);
    ASSERT_GE(shown, 0);
    dup2(shown, STDERR_FILENO);
    close(shown);

    std::fprintf(stderr, "before\n");
    HoldBackStderr();
    std::fprintf(stderr, "error: XDG_RUNTIME_DIR is invalid\n");
    ASSERT_EQ(write(STDERR_FILENO, "written straight\n", 17), 17);
    std::string said = ReleaseStderr();
    std::fprintf(stderr, "after\n");

    std::fflush(stderr);
    dup2(terminal, STDERR_FILENO);
    close(terminal);
    std::ifstream in("shown.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "before\nafter\n");
    EXPECT_EQ(said, "error: XDG_RUNTIME_DIR is invalid\nwritten straight\n");
    EXPECT_EQ(ReleaseStderr(), "") << "nothing is held any more";
}
