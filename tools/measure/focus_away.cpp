// Takes the input focus away from whatever window has it, as another program's
// window would, holds it and gives it back: the game's window goes inactive and
// comes back. Used by the real-window test and scripts/measure-*.sh.
// Usage (on $DISPLAY): shmup-focus-away SECONDS holds it that long;
// shmup-focus-away - says "away" on standard output once it has the focus and
// holds it until its standard input ends, for a caller that must know when
// the focus went and choose when it comes back.
#include <X11/Xlib.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

void HoldUntilInputEnds()
{
    char ignored[64];
    while (read(STDIN_FILENO, ignored, sizeof ignored) > 0) {
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool untilTold = argc == 2 && std::strcmp(argv[1], "-") == 0;
    const double seconds = argc == 2 && !untilTold ? std::atof(argv[1]) : -1;
    if (!untilTold && seconds < 0) {
        std::fprintf(stderr, "usage: shmup-focus-away SECONDS | -\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "shmup-focus-away: cannot open the display\n");
        return 1;
    }
    Window had;
    int revertTo;
    XGetInputFocus(display, &had, &revertTo);
    // With no window manager a mapped window is viewable at once, and only a
    // viewable window can take the focus.
    Window away = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XMapWindow(display, away);
    XSync(display, False);
    XSetInputFocus(display, away, RevertToParent, CurrentTime);
    XSync(display, False);
    if (untilTold) {
        Window now;
        int nowRevert;
        XGetInputFocus(display, &now, &nowRevert);
        if (now != away) {
            std::fprintf(stderr, "shmup-focus-away: the focus did not move\n");
            return 1;
        }
        std::printf("away\n");
        std::fflush(stdout);
        HoldUntilInputEnds();
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    XSetInputFocus(display, had, revertTo, CurrentTime);
    XDestroyWindow(display, away);
    XCloseDisplay(display);
    return 0;
}
