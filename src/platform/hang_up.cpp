// Closing the terminal that started the game (SIGHUP) ends it as the window's
// close request, SIGINT and SIGTERM do: the frame loop stops at its next frame
// and the shutdown writes the saves. The handler only sets a flag, the one
// thing a signal handler can do safely.
#include "platform/backend.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t hungUp = 0;
struct sigaction before {};
bool caught = false;

void OnHangUp(int)
{
    hungUp = 1;
}

} // namespace

void CatchHangUp()
{
    hungUp = 0;
    if (caught || sigaction(SIGHUP, nullptr, &before) != 0) {
        return;
    }
    // An ignored hang-up (nohup) stays ignored: the player asked the game to
    // outlive the terminal.
    if ((before.sa_flags & SA_SIGINFO) != 0 || before.sa_handler != SIG_DFL) {
        return;
    }
    struct sigaction now {};
    now.sa_handler = OnHangUp;
    sigemptyset(&now.sa_mask);
    // A save being written when the signal comes goes on rather than failing.
    now.sa_flags = SA_RESTART;
    caught = sigaction(SIGHUP, &now, nullptr) == 0;
}

void ReleaseHangUp()
{
    if (caught) {
        sigaction(SIGHUP, &before, nullptr);
        caught = false;
    }
    hungUp = 0;
}

bool HungUp()
{
    return hungUp != 0;
}
