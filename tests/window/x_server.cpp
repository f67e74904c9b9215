/*
 * Runs a private Xvfb server for a test and drives it through Xlib. Start forks Xvfb, reads the
 * display number it reports over a pipe and opens the one connection that Tap, Cover, Uncover and
 * Grab all use, so Start must succeed before any of them is called. Tap sends key events through
 * the XTest extension. Cover and Uncover map and destroy a plain window on the root, and Grab
 * reads the root's pixels into RGB565. The destructor closes the connection and then stops the
 * server with Stop, which uses WaitForExit.
 */
#include "x_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace windowtest {

int WaitForExit(pid_t pid, double seconds)
{
    // The deadline is taken on the monotonic clock, so changes to the wall clock neither shorten
    // nor stretch the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        // With WNOHANG, waitpid returns pid only once it has reaped the child, so the loop polls
        // every 20 ms rather than blocking; a clean exit's status 0 stays distinct from -1.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return status;
        }
        if (std::chrono::steady_clock::now() > end) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Stop(pid_t& pid)
{
    if (pid > 0) {
        // Asks with SIGTERM first and gives 5 seconds; only then SIGKILL, and the blocking waitpid
        // reaps the child so no zombie is left.
        kill(pid, SIGTERM);
        if (WaitForExit(pid, 5) == -1) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        // Resetting to -1 makes any later Stop on the same variable, such as the destructor's
        // after a failed Start, do nothing.
        pid = -1;
    }
}

XServer::~XServer()
{
    // The connection is closed while the server is still running, before Stop ends it.
    if (display) {
        XCloseDisplay(display);
    }
    Stop(server);
}

bool XServer::Start(int width, int height, std::string& reason)
{
    int ready[2];
    // The write end's descriptor number is handed to the child on Xvfb's command line; the parent
    // reads the reported display number, ended by a newline, from ready[0].
    if (pipe(ready) != 0) {
        reason = "no pipe";
        return false;
    }
    // For example, 320 and 240 give "320x240x24".
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(ready[1]);
    server = fork();
    if (server == 0) {
        close(ready[0]);
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // -displayfd: the server picks a free display and writes its number.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        // Reached only when execlp fails; _exit ends the child without running the parent's exit
        // handlers or flushing stdio buffers copied by fork.
        _exit(127);
    }
    // The parent must drop its copy of the write end, or read would never see end of file if Xvfb
    // dies without writing.
    close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c;
    // Collects one byte at a time until a newline, end of file, a read error or 10 s without
    // input; "1\n" gives "1".
    while (poll(&wait, 1, 10000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(ready[0]);
    // Also covers a failed fork: server is -1, the pipe has no writer left, the read sees end of
    // file at once, and Stop does nothing.
    if (number.empty()) {
        Stop(server);
        reason = "Xvfb could not be started (is the xvfb package installed?)";
        return false;
    }
    name = ":" + number;
    display = XOpenDisplay(name.c_str());
    int event, error, major, minor;
    // On this failure the server is left running and display may be null; the destructor still
    // stops the server.
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        reason = "Xvfb started, but its display " + name + " or its test extension is unusable";
        return false;
    }
    return true;
}

void XServer::Tap(const char* key)
{
    KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key));
    // Press then release, both stamped CurrentTime; XFlush sends them without waiting for the
    // server to reply.
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

unsigned long XServer::Cover(int x, int y, int width, int height, uint32_t rgb)
{
    // With no window manager a new window goes on top and is viewable once
    // mapped; the server paints its background itself.
    Window cover = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, unsigned(width),
                                       unsigned(height), 0, 0, rgb);
    XMapRaised(display, cover);
    // XSync waits until the server has handled the map, so the window is on screen when Cover
    // returns.
    XSync(display, False);
    return cover;
}

void XServer::Uncover(unsigned long window)
{
    XDestroyWindow(display, window);
    XSync(display, False);
}

Screenshot XServer::Grab()
{
    Window root = DefaultRootWindow(display);
    XWindowAttributes size{};
    XGetWindowAttributes(display, root, &size);
    Screenshot shot;
    XImage* image = XGetImage(display, root, 0, 0, unsigned(size.width), unsigned(size.height),
                              AllPlanes, ZPixmap);
    // On failure the Screenshot stays empty: width and height 0 and no pixels.
    if (!image) {
        return shot;
    }
    shot.width = size.width;
    shot.height = size.height;
    shot.pixels.resize(size_t(size.width) * size_t(size.height));
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // A 24-bit screen: 8 bits a channel, red highest.
            unsigned long p = XGetPixel(image, x, y);
            // Worked example: pixel 0xFF8040 gives r 255, g 128, b 64, which pack to (31 << 11) |
            // (32 << 5) | 8 = 0xFC08.
            unsigned r = unsigned((p & image->red_mask) >> 16);
            unsigned g = unsigned((p & image->green_mask) >> 8);
            unsigned b = unsigned(p & image->blue_mask);
            shot.pixels[size_t(y) * size_t(size.width) + size_t(x)] =
                uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
        }
    }
    // The XImage is freed once every pixel has been copied out.
    XDestroyImage(image);
    return shot;
}

} // namespace windowtest
