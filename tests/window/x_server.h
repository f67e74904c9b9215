// A private X server (Xvfb) for a test, with what the test needs from it: keys
// sent through the server's test extension and screenshots of the whole screen.
// The X headers stay in x_server.cpp: their macros clash with GoogleTest's.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace windowtest {

// The screen as RGB565 pixels, each channel cut to the game's bits, so that it
// compares with the game's back buffer.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;

    uint16_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Waits up to `seconds` for the process to end; its wait status, or -1 when it
// is still running.
int WaitForExit(pid_t pid, double seconds);
// Ends the process (politely first) and forgets it.
void Stop(pid_t& pid);

class XServer {
  public:
    XServer() = default;
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    // Starts Xvfb on a free display number, `width` x `height` at 24 bits.
    // False, with the reason, when no server could be started.
    bool Start(int width, int height, std::string& reason);
    // The display's name for DISPLAY (":1").
    const std::string& Name() const { return name; }
    // Presses and releases the key ("z", "Escape") at once, as a tool sending
    // keys does.
    void Tap(const char* key);
    Screenshot Grab();
    // Another program's window of one colour (0xRRGGBB) over everything at
    // (x, y), shown when this returns; its id, for Uncover.
    unsigned long Cover(int x, int y, int width, int height, uint32_t rgb);
    // Takes that window away again, which exposes what it covered.
    void Uncover(unsigned long window);

  private:
    pid_t server = -1;
    _XDisplay* display = nullptr;
    std::string name;
};

} // namespace windowtest
