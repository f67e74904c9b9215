// A child process for tests of what a player without rights sees: where the
// test runs as root, the child runs as "nobody", so the folder and file modes
// the test sets up hold for it; otherwise it runs as this user, whom the same
// modes hold too (root ignores them).
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

namespace testfiles {

struct OtherUserRun {
    std::string skipped; // why it could not run; empty when it ran
    int result = -1;     // what the body returned; 128 + the signal that ended it
    std::string stderrText;
};

constexpr uid_t NobodyId = 65534;

// In a child process: becomes nobody where the test runs as root; false when
// it cannot.
inline bool BecomeOtherUser()
{
    return geteuid() != 0 ||
           (setgroups(0, nullptr) == 0 && setgid(NobodyId) == 0 && setuid(NobodyId) == 0);
}

// Runs body in a child process as another user than root (see above), with
// its stderr captured. The body must not use GoogleTest's assertions.
inline OtherUserRun RunAsOtherUser(const std::function<int()>& body)
{
    constexpr int CannotChangeUser = 250;
    OtherUserRun run;
    int out[2];
    if (pipe(out) != 0) {
        run.skipped = "no pipe";
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        dup2(out[1], STDERR_FILENO);
        if (!BecomeOtherUser()) {
            _exit(CannotChangeUser);
        }
        _exit(body());
    }
    close(out[1]);
    char chunk[512];
    ssize_t got;
    while ((got = read(out[0], chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR)) {
        run.stderrText.append(chunk, got > 0 ? size_t(got) : 0);
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == CannotChangeUser) {
        run.skipped = "running as root, the test cannot change to the user nobody";
    } else {
        run.result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return run;
}

} // namespace testfiles
