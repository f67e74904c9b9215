// The game executable itself in a real window: started under a private X
// server in a fresh folder with the stand-in assets, driven by keys sent
// through the server, and watched on the screen. What it shows must be what
// the headless game shows for the same steps, scaled as the window scales it:
// by whole steps on a desktop where one comes near, sharp on one where none
// does, filling its height with black bars at the sides.
#include "x_server.h"

#include "platform/sharp_reference.h"

#include "common/records.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "shell/game_main.h"
#include "shell/test_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using windowtest::Screenshot;
using windowtest::XServer;

using sharpreference::SharpPicture;

// Where the picture must stand on the desktop, and how it is scaled.
enum class Scaled { WholeSteps, Sharp, Smooth };
struct Shown {
    int width, height; // the desktop
    int left, top, pictureWidth, pictureHeight;
    Scaled scaled;
};

// The screen's own cut of a colour of 8-bit channels.
uint16_t Cut(sharpreference::Rgb c)
{
    return uint16_t((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3));
}

// What the screen must show: per pixel, the colour cut to the game's bits, or
// -1 where the scene does not stand still enough to say.
struct ScreenLook {
    int width = 0;
    int height = 0;
    std::vector<int32_t> pixels;
    int checked = 0;
};

// The pixels a scene shows in every one of its frames, from the headless
// game: what moves (the scrolling ground, the pulsing cursor) is left out.
struct SceneLook {
    std::vector<uint16_t> pixels;
    std::vector<uint8_t> steady;
    int steadyCount = 0;
    int detail = 0; // steady pixels not of the commonest colour: pictures, text

    // Row by row, as most rows of most frames are alike.
    void Add(const uint16_t* frame)
    {
        if (pixels.empty()) {
            pixels.assign(frame, frame + ScreenWidth * ScreenHeight);
            steady.assign(pixels.size(), 1);
            return;
        }
        for (int row = 0; row < ScreenHeight * ScreenWidth; row += ScreenWidth) {
            if (std::memcmp(&pixels[size_t(row)], frame + row, ScreenWidth * 2) != 0) {
                for (int i = row; i < row + ScreenWidth; ++i) {
                    steady[size_t(i)] &= pixels[size_t(i)] == frame[i];
                }
            }
        }
    }

    void Finish()
    {
        steadyCount = int(std::count(steady.begin(), steady.end(), 1));
        std::map<uint16_t, int> colours;
        for (size_t i = 0; i < pixels.size(); ++i) {
            colours[pixels[i]] += steady[i];
        }
        int commonest = 0;
        for (const auto& [colour, count] : colours) {
            commonest = std::max(commonest, count);
        }
        detail = steadyCount - commonest;
    }

    // The screen as shown shows it: bars black; by whole steps, each steady
    // pixel as a square; sharp, every target pixel whose source pixels are
    // all steady as the reference mixes them; smooth (filtered by a GPU,
    // whose rounding is its own), only where the steady pixels around are all
    // of one colour.
    ScreenLook On(const Shown& shown) const
    {
        ScreenLook look{shown.width, shown.height,
                        std::vector<int32_t>(size_t(shown.width) * size_t(shown.height), 0)};
        const SharpPicture sharp(shown.pictureWidth, shown.pictureHeight);
        for (int y = 0; y < shown.pictureHeight; ++y) {
            for (int x = 0; x < shown.pictureWidth; ++x) {
                int32_t& out = look.pixels[size_t(shown.top + y) * size_t(shown.width) +
                                           size_t(shown.left + x)];
                if (shown.scaled == Scaled::WholeSteps) {
                    const int scale = shown.pictureWidth / ScreenWidth;
                    const size_t i = size_t(y / scale) * ScreenWidth + size_t(x / scale);
                    out = steady[i] ? pixels[i] : -1;
                } else {
                    out = Mixed(sharp, shown.scaled, x, y);
                }
            }
        }
        for (const int32_t p : look.pixels) {
            look.checked += p >= 0;
        }
        return look;
    }

    // Target pixel (x, y) of a picture scaled sharp or smooth, or -1 where a
    // source pixel it meets (smooth: or one next to those) is not steady, or
    // smooth, where those are not all of one colour.
    int32_t Mixed(const SharpPicture& sharp, Scaled scaled, int x, int y) const
    {
        const int margin = scaled == Scaled::Smooth ? 1 : 0;
        int32_t colour = -1;
        bool oneColour = true;
        for (const auto& row : sharp.Down(y)) {
            for (const auto& column : sharp.Across(x)) {
                for (int v = row.index - margin; v <= row.index + margin; ++v) {
                    for (int u = column.index - margin; u <= column.index + margin; ++u) {
                        const size_t i = size_t(std::clamp(v, 0, ScreenHeight - 1)) * ScreenWidth +
                                         size_t(std::clamp(u, 0, ScreenWidth - 1));
                        if (!steady[i]) {
                            return -1;
                        }
                        colour = colour < 0 ? pixels[i] : colour;
                        oneColour = oneColour && pixels[i] == colour;
                    }
                }
            }
        }
        if (scaled == Scaled::Sharp) {
            return Cut(sharp.At(pixels.data(), x, y));
        }
        return oneColour ? colour : -1;
    }
};

// How many pixels the screen shows otherwise than the look says.
int Mismatches(const ScreenLook& look, const Screenshot& shot)
{
    if (shot.width != look.width || shot.height != look.height) {
        return look.checked;
    }
    int wrong = 0;
    for (size_t i = 0; i < look.pixels.size(); ++i) {
        wrong += look.pixels[i] >= 0 && shot.pixels[i] != look.pixels[i];
    }
    return wrong;
}

struct Looks {
    SceneLook title;
    SceneLook shipSelect;
};

SceneLook* lookBeingTaken[100];

// Runs the game headless: the title for as long as it lasts before the idle
// turn (the ground scrolls under it all that time), a button, and the ship
// select for two seconds, noting what each scene shows.
Looks TakeLooksHeadless(const fs::path& folder)
{
    Looks looks;
    for (SceneLook*& look : lookBeingTaken) {
        look = nullptr;
    }
    lookBeingTaken[SceneTitle] = &looks.title;
    lookBeingTaken[SceneShipSelect] = &looks.shipSelect;
    std::vector<int32_t> pad(840, 0);
    pad.push_back(PadButton1);
    pad.resize(pad.size() + 180, 0);

    const fs::path before = fs::current_path();
    fs::current_path(folder);
    ZeroAllRecords();
    SelectHeadlessBackend(true);
    HeadlessSetPadWords(pad);
    HeadlessSetQuitFrame(int(pad.size()));
    // Only frames that begin and end in the scene: the frame that leaves a
    // scene shows it with the next one's start drawn over it.
    static int sceneAtStart;
    sceneAtStart = -1;
    HeadlessSetFlipHook([](int frame) {
        int scene = gameState.scene;
        if (frame > 0 && scene == sceneAtStart && scene >= 0 && scene < 100 &&
            lookBeingTaken[scene]) {
            lookBeingTaken[scene]->Add(BackBufferPixels());
        }
        sceneAtStart = scene;
    });
    GameMain();
    HeadlessSetFlipHook(nullptr);
    fs::current_path(before);
    looks.title.Finish();
    looks.shipSelect.Finish();
    return looks;
}

// Now on the flip logger's clock (CLOCK_MONOTONIC, as steady_clock), in
// microseconds.
int64_t MicrosecondsNow()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Looks at the screen until `wrong` finds nothing wrong on it, or until a
// screenshot begun after `deadline` (in MicrosecondsNow's terms) still finds
// something; what the last one found. A screenshot begun before the deadline
// never decides it, so a test held up on a busy machine cannot make the game
// look late.
int WaitForScreen(XServer& x, int64_t deadline, const std::function<int(const Screenshot&)>& wrong)
{
    for (;;) {
        const int64_t begun = MicrosecondsNow();
        const int found = wrong(x.Grab());
        if (found == 0 || begun > deadline) {
            return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Waits until the screen shows the look, up to `seconds`; the mismatches of
// the last screenshot taken.
int WaitForLook(XServer& x, const ScreenLook& look, double seconds)
{
    return WaitForScreen(x, MicrosecondsNow() + int64_t(seconds * 1000000),
                         [&](const Screenshot& shot) { return Mismatches(look, shot); });
}

// SHMUP_PRESENT for the game ("" leaves the choice to it), and the start of
// the line its log must show: Xvfb has no GPU, so on its own the game takes the
// window's own surface. Then the desktop and where the picture must stand.
struct Presentation {
    const char* name;
    const char* asked;
    const char* logged;
    Shown shown;
};

// Named in the test's list by its name alone.
void PrintTo(const Presentation& presentation, std::ostream* out)
{
    *out << presentation.name;
}

// 1280 x 1024: twice the size with bars above and below. 1366 x 768, a common
// laptop's screen: 1.6 times, the screen's height, bars at the sides.
constexpr Shown twice{1280, 1024, 0, 32, 1280, 960, Scaled::WholeSteps};
constexpr Shown sharp{1366, 768, 171, 0, 1024, 768, Scaled::Sharp};
constexpr Shown smooth{1366, 768, 171, 0, 1024, 768, Scaled::Smooth};

pid_t StartGame(const fs::path& folder, const std::string& display, const char* present)
{
    pid_t game = fork();
    if (game == 0) {
        if (chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        setenv("DISPLAY", display.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1); // a usable one, as the libraries look there
        // The sound as it would have been heard, written to a file.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder / "sound.raw").c_str(), 1);
        unsetenv("SDL_VIDEODRIVER"); // the tests' own setting: this one wants the X server
        unsetenv("WAYLAND_DISPLAY");
        setenv("SHMUP_PRESENT", present, 1);
        // The flip logger notes the time of every flip, written at the end.
        setenv("SHMUP_FLIP_LOG", (folder / "flips").c_str(), 1);
        setenv("LD_PRELOAD", SHMUP_FLIP_LOG_MODULE, 1);
        const char* asan = getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS",
               (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
        execl(SHMUP_GAME_EXE, SHMUP_GAME_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    return game;
}

// Starts the program with the display set.
pid_t StartOn(const std::string& display, const char* program, const char* argument)
{
    pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        execl(program, program, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// Runs the program to its end with the display set; its exit status.
int RunOn(const std::string& display, const char* program, const char* argument)
{
    return windowtest::WaitForExit(StartOn(display, program, argument), 30);
}

// Another program's window holding the input focus from when it says it has
// it until the test gives it back: what the test does meanwhile cannot race
// the focus's return.
class FocusAway {
  public:
    FocusAway() = default;
    FocusAway(const FocusAway&) = delete;
    FocusAway& operator=(const FocusAway&) = delete;
    ~FocusAway()
    {
        GiveBack();
        windowtest::Stop(tool);
    }

    // Starts it and waits (up to 10 seconds) until it has the focus.
    bool Take(const std::string& display)
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            return false;
        }
        tool = fork();
        if (tool == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[1]);
            close(out[0]);
            setenv("DISPLAY", display.c_str(), 1);
            execl(SHMUP_FOCUS_AWAY_EXE, SHMUP_FOCUS_AWAY_EXE, "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toTool = in[1];
        std::string said;
        pollfd wait{out[0], POLLIN, 0};
        char c;
        while (said != "away\n" && poll(&wait, 1, 10000) == 1 && read(out[0], &c, 1) == 1) {
            said += c;
        }
        close(out[0]);
        return said == "away\n";
    }

    // Gives the focus back; true once the tool, and so the focus, is back.
    bool GiveBack()
    {
        if (toTool < 0) {
            return false;
        }
        close(toTool);
        toTool = -1;
        const int status = windowtest::WaitForExit(tool, 10);
        if (status == -1) {
            return false;
        }
        tool = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

  private:
    pid_t tool = -1;
    int toTool = -1;
};

// How many pixels differ between two screenshots.
int Differences(const Screenshot& a, const Screenshot& b)
{
    if (a.width != b.width || a.height != b.height) {
        return std::max(a.width * a.height, b.width * b.height);
    }
    int different = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        different += a.pixels[i] != b.pixels[i];
    }
    return different;
}

// The screen once two screenshots a little apart show the same: the game
// stands still (or gave up after `seconds`).
Screenshot WaitForStill(XServer& x, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Screenshot last = x.Grab();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Screenshot now = x.Grab();
        if (Differences(now, last) == 0 || std::chrono::steady_clock::now() > end) {
            return now;
        }
        last = std::move(now);
    }
}

// The sound as SDL's disk driver writes it, about as fast as a device would
// play it: 16-bit stereo at 44100 Hz.
constexpr uintmax_t SoundBytesPerSecond = 44100 * 2 * 2;

// How soon the game must answer what stands it still or ends the stand-still,
// in microseconds. It answers at its next look at its messages, within a
// frame; half a second is room for a busy machine, and the sanitizers, to
// hold it up, and still well short of a second's delay.
constexpr int64_t Answer = 500000;

// The bytes of sound the device plays in so many microseconds, whole samples.
constexpr uintmax_t SoundBytesIn(int64_t microseconds)
{
    return uintmax_t(microseconds) * SoundBytesPerSecond / 1000000 & ~uintmax_t{3};
}

uintmax_t SoundBytes(const fs::path& file)
{
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
}

// The loudness of the sound written between two sizes of the file: the root
// mean square of its samples, of 32768.
double SoundRms(const std::string& sound, uintmax_t from, uintmax_t to)
{
    from &= ~uintmax_t{3};
    to = std::min<uintmax_t>(to, sound.size()) & ~uintmax_t{3};
    double sum = 0;
    size_t count = 0;
    for (uintmax_t at = from; at + 1 < to; at += 2, ++count) {
        const auto sample = int16_t(uint16_t(uint8_t(sound[at]) | uint8_t(sound[at + 1]) << 8));
        sum += double(sample) * sample;
    }
    return count ? std::sqrt(sum / double(count)) : 0;
}

// Sound as quiet as this is silence; music is louder than the other.
constexpr double SilentRms = 30;
constexpr double MusicRms = 300;

// The bytes of the file from `from`, `count` of them (fewer at its end).
std::string ReadPart(const fs::path& file, uintmax_t from, uintmax_t count)
{
    std::ifstream in(file, std::ios::binary);
    in.seekg(std::streamoff(from));
    std::string part(count, '\0');
    in.read(part.data(), std::streamsize(count));
    part.resize(size_t(in.gcount()));
    return part;
}

// Waits up to `seconds` until the sound file holds `bytes`; its size then.
uintmax_t WaitForSound(const fs::path& file, uintmax_t bytes, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    uintmax_t size;
    while ((size = SoundBytes(file)) < bytes && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return size;
}

// Where the first sample that is not silence lies from `from` on, in bytes of
// the sound; its size where there is none. The game's sound paused writes
// nothing but zeros, which the music never holds for long.
uintmax_t FirstSound(const std::string& sound, uintmax_t from)
{
    for (uintmax_t at = from & ~uintmax_t{1}; at + 1 < sound.size(); at += 2) {
        if (sound[at] != 0 || sound[at + 1] != 0) {
            return at;
        }
    }
    return sound.size();
}

// When each flip began, right after its frame's deadline, in microseconds,
// from the flip logger's file: a line "path ..." and then one flip a line.
// (When the picture reached the screen depends on how busy the X server is.)
std::vector<int64_t> FlipTimes(const fs::path& file)
{
    std::vector<int64_t> began;
    std::istringstream lines(testfiles::ReadFile(file));
    std::string line;
    std::getline(lines, line);
    long long at, shown, threadCpu, processCpu;
    while (lines >> at >> shown >> threadCpu >> processCpu) {
        began.push_back(at);
    }
    return began;
}

// How the game came back after a pause (the window inactive, the process
// stopped): how many of the 60 flips after it came in a burst, within a few
// milliseconds of the one before, and how long the 120 flips after it took.
struct Return {
    int64_t pause = 0;
    int burst = 0;
    int64_t span = 0;
};

constexpr size_t FramesAfterPause = 120;

// A pause is a gap of half a second or more between two flips. The one a
// mark (taken just before the pause is asked for) announces is the first
// whose last flip began no earlier than a quarter of a second before the
// mark: a frame that began just before it, or on a busy machine a late one
// well before, can be the last before the pause. The pauses found are those
// from a mark to the next one, each taken the same way.
constexpr int64_t PauseMicroseconds = 500000;
constexpr int64_t MarkSlackMicroseconds = 250000;

// The index of the flip after each pause from `mark` to `nextMark`.
std::vector<size_t> PausesBetween(const std::vector<int64_t>& began, int64_t mark, int64_t nextMark)
{
    std::vector<size_t> pauses;
    for (size_t i = 1; i < began.size(); ++i) {
        if (began[i - 1] >= mark - MarkSlackMicroseconds &&
            began[i - 1] < nextMark - MarkSlackMicroseconds &&
            began[i] - began[i - 1] >= PauseMicroseconds) {
            pauses.push_back(i);
        }
    }
    return pauses;
}

// How the flips went on after the pause that ends at flip i; the 120 flips
// after it must have been logged.
Return ReturnAfter(const std::vector<int64_t>& began, size_t i)
{
    constexpr int64_t burstMicroseconds = 4000;
    Return r;
    r.pause = began[i] - began[i - 1];
    for (size_t k = i + 1; k <= i + FramesAfterPause / 2; ++k) {
        r.burst += began[k] - began[k - 1] < burstMicroseconds;
    }
    r.span = began[i + FramesAfterPause] - began[i];
    return r;
}

// The game in its window under a private X server: stopped at the end of the
// test if it still runs.
struct GameInWindow {
    XServer x;
    pid_t game = -1;

    ~GameInWindow() { windowtest::Stop(game); }

    // Starts it on the desktop in the folder and waits for the title; skips
    // the test where no X server starts.
    void StartToTheTitle(const fs::path& folder, const char* present, const ScreenLook& title)
    {
        std::string reason;
        if (!x.Start(title.width, title.height, reason)) {
            GTEST_SKIP() << "No X server: " << reason;
        }
        game = StartGame(folder, x.Name(), present);
        ASSERT_GT(game, 0);
        // Loading the whole pack takes a while, longest under the sanitizers.
        ASSERT_EQ(WaitForLook(x, title, 60), 0) << "the title never showed; the game's log:\n"
                                                << testfiles::ReadFile(folder / "AppLog.txt");
    }

    // The game ends by `how`, with status 0.
    void ExpectCleanEnd(const char* how)
    {
        const int status = windowtest::WaitForExit(game, 20);
        ASSERT_NE(status, -1) << how << " did not end the game";
        game = -1;
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
};

class RealWindow : public ::testing::TestWithParam<Presentation> {};

TEST_P(RealWindow, KeysReachShipSelectAndEscapeEndsWithTheSaves)
{
    ASSERT_TRUE(testfiles::AssetPackPresent()) << "no stand-in asset pack in " SHMUP_ASSET_DIR;
    testfiles::TempFolder headless, played;
    testfiles::LinkAssetPack(headless.path);
    testfiles::LinkAssetPack(played.path);
    const Looks looks = TakeLooksHeadless(headless.path);
    // Most of each screen stands still, pictures and text included, which is
    // what tells the scenes apart.
    for (const SceneLook* look : {&looks.title, &looks.shipSelect}) {
        ASSERT_GT(look->steadyCount, ScreenWidth * ScreenHeight / 2);
        ASSERT_GT(look->detail, 10000);
    }
    const Shown& shown = GetParam().shown;
    const ScreenLook title = looks.title.On(shown);
    const ScreenLook shipSelect = looks.shipSelect.On(shown);
    // Enough of the picture is known to tell where it stands and how it is
    // scaled: the bars' pixels and a good share of the picture's own.
    for (const ScreenLook* look : {&title, &shipSelect}) {
        ASSERT_GT(look->checked -
                      (shown.width * shown.height - shown.pictureWidth * shown.pictureHeight),
                  shown.pictureWidth * shown.pictureHeight / 4);
    }

    GameInWindow window;
    window.StartToTheTitle(played.path, GetParam().asked, title);
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    EXPECT_NE(Mismatches(shipSelect, window.x.Grab()), 0)
        << "the looks cannot tell the scenes apart";
    // A tap: down and up again well within one frame.
    window.x.Tap("z");
    ASSERT_EQ(WaitForLook(window.x, shipSelect, 20), 0) << "the ship select never showed";

    // The game stands still while another window has the focus, and while
    // the process is stopped; after either it goes on at its own pace, owing
    // nothing. Each mark is taken just before its pause is asked for.
    const int64_t focusAskedAt = MicrosecondsNow();
    ASSERT_EQ(RunOn(window.x.Name(), SHMUP_FOCUS_AWAY_EXE, "1"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    const int64_t stopAskedAt = MicrosecondsNow();
    kill(window.game, SIGSTOP);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    kill(window.game, SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));

    // While it stands still, a window drawn over it and taken away leaves the
    // stood-still picture, bars and all, and its sound is silent; when the
    // focus comes back the music goes on. Each step is bounded by `Answer`
    // from a mark that cannot come before the event it answers: the focus
    // tool's word that it has the focus, the cover window destroyed, the tool
    // ended with the focus given back. The sound is bounded in its own bytes,
    // which the sound's thread writes at the device's pace or, held up on a
    // busy machine, slower: a late pause or resume shows as that much more
    // music or silence, and a busy machine cannot make it look late. The
    // focus comes back only when the checks are done.
    const int64_t coverAskedAt = MicrosecondsNow();
    const fs::path soundFile = played.path / "sound.raw";
    FocusAway away;
    ASSERT_TRUE(away.Take(window.x.Name())) << "the focus never went away";
    const int64_t awayAt = MicrosecondsNow();
    const uintmax_t silentFrom = SoundBytes(soundFile) + SoundBytesIn(Answer);
    const uintmax_t heardTo = WaitForSound(soundFile, silentFrom + SoundBytesPerSecond / 5, 20);
    ASSERT_GE(heardTo, silentFrom + SoundBytesPerSecond / 5) << "too little sound after";
    ASSERT_LT(
        SoundRms(ReadPart(soundFile, silentFrom, heardTo - silentFrom), 0, heardTo - silentFrom),
        SilentRms)
        << "the sound went on more than " << Answer / 1000 << " ms after the focus went";
    const Screenshot still = WaitForStill(window.x, 2);
    const unsigned long cover = window.x.Cover(20, 20, 600, 300, 0xFF00FF);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_GT(Differences(still, window.x.Grab()), 600 * 300 / 2) << "the cover never showed";
    const int64_t uncoveredAt = MicrosecondsNow();
    window.x.Uncover(cover);
    const int64_t coverGoneAt = MicrosecondsNow();
    EXPECT_EQ(WaitForScreen(window.x, coverGoneAt + Answer,
                            [&](const Screenshot& shot) { return Differences(still, shot); }),
              0)
        << "the cover's picture stayed on the game " << Answer / 1000 << " ms after it went";
    // Read while the focus is still away: the sound written by then was all
    // mixed while the game stood still.
    const uintmax_t silentTo = WaitForSound(soundFile, silentFrom + 3 * SoundBytesPerSecond, 20);
    const int64_t returnAskedAt = MicrosecondsNow();
    ASSERT_TRUE(away.GiveBack()) << "the focus never came back";
    const int64_t backAt = MicrosecondsNow();
    const uintmax_t musicFrom = SoundBytes(soundFile);
    const uintmax_t musicTo = WaitForSound(soundFile, musicFrom + 2 * SoundBytesPerSecond, 20);

    window.x.Tap("Escape");
    window.ExpectCleanEnd("Escape");
    if (HasFatalFailure()) {
        return;
    }

    // The ranking, saved at the end: the starting table, as nothing was scored.
    const std::string score = testfiles::ReadFile(played.path / "score.dat");
    ASSERT_EQ(score.size(), size_t(SavedScoreRecords * (1 + ScoreExtraWords) * 4));
    EXPECT_EQ(uint8_t(score[0]) | uint8_t(score[1]) << 8, 15000);
    // Every picture and sound was found and loaded.
    const std::string log = testfiles::ReadFile(played.path / "AppLog.txt");
    EXPECT_EQ(log.find("LoadGraphFile"), std::string::npos) << log;
    EXPECT_EQ(log.find("Cannot "), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("Screen: ") + GetParam().logged), std::string::npos) << log;
    auto size = [](int w, int h) { return std::to_string(w) + " x " + std::to_string(h); };
    const std::string picture =
        "the picture " + size(shown.pictureWidth, shown.pictureHeight) + " on the " +
        size(shown.width, shown.height) + " screen, " +
        (shown.scaled == Scaled::WholeSteps
             ? "whole steps (" + std::to_string(shown.pictureWidth / ScreenWidth) + "x)"
             : std::string("sharp"));
    EXPECT_NE(log.find(picture), std::string::npos) << log;

    // One pause for the focus away and one for the stop, nothing else.
    const std::vector<int64_t> flips = FlipTimes(played.path / "flips");
    const std::vector<size_t> focusPauses = PausesBetween(flips, focusAskedAt, stopAskedAt);
    const std::vector<size_t> stopPauses = PausesBetween(flips, stopAskedAt, coverAskedAt);
    ASSERT_EQ(focusPauses.size(), 1u) << "the flips show no focus loss, or more than one pause";
    ASSERT_EQ(stopPauses.size(), 1u) << "the flips show no stop, or more than one pause";
    const struct {
        const char* what;
        size_t at;
    } returns[] = {{"after the focus came back", focusPauses[0]},
                   {"after the process went on", stopPauses[0]}};
    for (const auto& r : returns) {
        ASSERT_LT(r.at + FramesAfterPause, flips.size()) << r.what << ": too few flips";
        const Return back = ReturnAfter(flips, r.at);
        // A race runs them all in a burst. On a loaded machine a late frame
        // now and then is made up by a short one.
        EXPECT_LE(back.burst, 10) << r.what << " (" << back.pause << " us away)";
        // Nothing of the pause is owed: at most what a late game makes up.
        // (Where the renderer itself takes most of a frame, as Xvfb's does
        // under load, a race is no faster than that; the surface's is.)
        EXPECT_GE(back.span,
                  int64_t(FramesAfterPause) * FrameMicroseconds - MaxFrameLateMicroseconds)
            << r.what;
    }
    // Standing still, it presents only when the cover's going asks for it:
    // nothing from half a second after the focus went, a repaint within half
    // a second of the cover going, and no more than a few. It goes on within
    // half a second of the focus's return: of the flips from then on the first
    // may be a repaint (the focus tool's own window went too), the second is
    // a frame.
    auto presents = [&flips](int64_t from, int64_t to) {
        return std::count_if(flips.begin(), flips.end(),
                             [&](int64_t at) { return at >= from && at < to; });
    };
    EXPECT_EQ(presents(awayAt + Answer, uncoveredAt), 0) << "it went on after the focus went";
    EXPECT_GE(presents(uncoveredAt, coverGoneAt + Answer), 1) << "no repaint in time";
    EXPECT_LE(presents(uncoveredAt, returnAskedAt), 3);
    const auto returned = std::lower_bound(flips.begin(), flips.end(), returnAskedAt);
    ASSERT_GE(flips.end() - returned, 2) << "no frames after the focus came back";
    EXPECT_LT(returned[1], backAt + Answer)
        << "it went on " << (returned[1] - backAt) / 1000 << " ms after the focus came back";

    const std::string sound = testfiles::ReadFile(soundFile);
    EXPECT_GE(silentTo - silentFrom, 3 * SoundBytesPerSecond) << "too little time away";
    EXPECT_LT(SoundRms(sound, silentFrom, silentTo), SilentRms) << "sound while standing still";
    EXPECT_GE(musicTo - musicFrom, 2 * SoundBytesPerSecond) << "too little sound after";
    const uintmax_t musicBack = FirstSound(sound, musicFrom);
    EXPECT_LT(musicBack, musicFrom + SoundBytesIn(Answer))
        << "the sound came back " << (musicBack - musicFrom) * 1000 / SoundBytesPerSecond
        << " ms after the focus";
    EXPECT_GT(SoundRms(sound, musicFrom, musicTo), MusicRms)
        << "no music after the focus came back";
}

// Closing the terminal that started the game hangs it up: at the title it
// ends as Escape ends it, with status 0 and the ranking written back; the
// replay of an earlier game stays as it was.
TEST(RealWindowHangUp, AtTheTitleEndsWithTheSaves)
{
    ASSERT_TRUE(testfiles::AssetPackPresent()) << "no stand-in asset pack in " SHMUP_ASSET_DIR;
    testfiles::TempFolder headless, played;
    testfiles::LinkAssetPack(headless.path);
    testfiles::LinkAssetPack(played.path);
    std::string ranking;
    for (int i = 0; i < SavedScoreRecords * (1 + ScoreExtraWords); ++i) {
        testfiles::PutU32(ranking, uint32_t(i % 11 == 0 ? 5000 - 70 * i : i));
    }
    const std::string replay(4 * (1 + ReplayCapacity), '\x05');
    testfiles::WriteFile(played.path / "score.dat", ranking);
    testfiles::WriteFile(played.path / "replay.dat", replay);
    // The HUD shows the ranking's best score.
    testfiles::WriteFile(headless.path / "score.dat", ranking);
    const Looks looks = TakeLooksHeadless(headless.path);

    GameInWindow window;
    window.StartToTheTitle(played.path, "", looks.title.On(twice));
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    kill(window.game, SIGHUP);
    window.ExpectCleanEnd("the hang-up");
    EXPECT_EQ(testfiles::ReadFile(played.path / "score.dat"), ranking);
    EXPECT_EQ(testfiles::ReadFile(played.path / "replay.dat"), replay);
}

INSTANTIATE_TEST_SUITE_P(
    Presentations, RealWindow,
    ::testing::Values(Presentation{"chosen_by_the_game", "", "the window's own surface", twice},
                      Presentation{"renderer_as_asked", "renderer", "the renderer", twice},
                      Presentation{"chosen_by_the_game_sharp", "", "the window's own surface",
                                   sharp},
                      Presentation{"renderer_as_asked_sharp", "renderer", "the renderer", smooth}),
    [](const ::testing::TestParamInfo<Presentation>& info) { return info.param.name; });

} // namespace
