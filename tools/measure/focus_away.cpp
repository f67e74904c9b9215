// Takes the input focus away from whatever window has it, as another program's
// window would, holds it for a number of seconds and gives it back: the game's
// window goes inactive and comes back. Used by the real-window test and
// scripts/measure-pacing.sh. Usage: shmup-focus-away SECONDS (on $DISPLAY).
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    const double seconds = argc == 2 ? std::atof(argv[1]) : -1;
    if (seconds < 0) {
        std::fprintf(stderr, "usage: shmup-focus-away SECONDS\n");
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
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    XSetInputFocus(display, had, revertTo, CurrentTime);
    XDestroyWindow(display, away);
    XCloseDisplay(display);
    return 0;
}
