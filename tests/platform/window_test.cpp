// The window backend under SDL's dummy video and audio drivers: input merging,
// window messages, the single-instance lock and sound through the mixer.
#include "platform_fixture.h"
#include "sound_files.h"

#include "measure/virtual_pad.h"
#include "platform/backend.h"
#include "shell/other_user.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

class WindowTest : public PlatformTest {
  protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The dummy window never has the keyboard focus, and SDL drops
        // controller input then unless told otherwise.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        SelectHeadlessBackend(false);
        ASSERT_EQ(InitLibrary(), 0) << AppLogText();
    }

    void TearDown() override
    {
        DetachController();
        PlatformTest::TearDown();
    }

    // Detaching takes the device's place in SDL's list, not its id.
    void DetachController()
    {
        for (int i = 0; joystick >= 0 && i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == joystick) {
                SDL_JoystickDetachVirtual(i);
            }
        }
        joystick = -1;
    }

    // SDL ends each poll cycle with a marker; one left from a wait would hold
    // back an event pushed now until the next call, so it goes first.
    static void Push(SDL_Event& event)
    {
        SDL_FlushEvent(SDL_POLLSENTINEL);
        SDL_PushEvent(&event);
    }

    static void PushKey(SDL_Scancode key, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key;
        Push(event);
    }

    static void PushWindowEvent(Uint8 what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        Push(event);
    }

    static void PushQuit()
    {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        Push(quit);
    }

    static std::function<void()> Sends(Uint8 what)
    {
        return [what] { PushWindowEvent(what); };
    }

    using Clock = std::chrono::steady_clock;

    // How soon the game must answer what stands it still or ends the
    // stand-still. It answers in a few milliseconds, at its next look at its
    // messages; half a second is room for a busy machine to hold its thread
    // up, and still well short of a second's delay.
    static constexpr Clock::duration Answer = std::chrono::milliseconds(500);

    static int64_t Milliseconds(Clock::duration d)
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    }

    // One stand-still as the test drives it. Each mark is taken just after the
    // test pushed its event, so none comes before the event it stands for, and
    // a bound counted from it cannot be eaten by the test's own thread.
    struct Away {
        int result = -1;            // what ProcessWindowMessages returned
        bool stoodStill = false;    // within `Answer` of `left`
        Clock::time_point left;     // the window made inactive
        Clock::time_point ended;    // the stand-still ended: the focus back, a quit
        Clock::time_point returned; // ProcessWindowMessages came back
    };

    // The window loses the focus (or `leave`), and the game stands still in
    // ProcessWindowMessages, within `Answer`, while another thread does
    // `meanwhile` and then ends it with `end` (by default the focus back). The
    // call must come back within `Answer` of the end: the game goes on, its
    // sound and pad with it.
    static Away AwayWhile(const std::function<void()>& meanwhile = {},
                          Uint8 leave = SDL_WINDOWEVENT_FOCUS_LOST,
                          const std::function<void()>& end = Sends(SDL_WINDOWEVENT_FOCUS_GAINED))
    {
        // SDL_mixer keeps a paused music across closing and opening the
        // device: an earlier test's pause goes, so that the pause this test
        // waits for is the game's own.
        if (Mix_PausedMusic()) {
            Mix_ResumeMusic();
        }
        Away away;
        PushWindowEvent(leave);
        away.left = Clock::now();
        std::thread other([&] {
            away.stoodStill = StandsStillInTime(away);
            if (meanwhile) {
                meanwhile();
            }
            end();
            away.ended = Clock::now();
        });
        away.result = ProcessWindowMessages();
        away.returned = Clock::now();
        other.join();
        EXPECT_TRUE(away.stoodStill)
            << "did not stand still within " << Milliseconds(Answer) << " ms";
        EXPECT_LT(away.returned - away.ended, Answer)
            << "came back " << Milliseconds(away.returned - away.ended) << " ms after its end";
        return away;
    }

    // Whether `done` held by `deadline`, looking every millisecond. Only a
    // look begun after the deadline can say it did not: a test thread held up
    // looks late, and then finds what the game did in time.
    static bool HoldsBy(Clock::time_point deadline, const std::function<bool()>& done)
    {
        for (;;) {
            const Clock::time_point looked = Clock::now();
            if (done()) {
                return true;
            }
            if (looked > deadline) {
                return false;
            }
            SDL_Delay(1);
        }
    }

    // From another thread than the game's: whether the game stood still within
    // `Answer` of being made inactive. Its sound pauses last, so from then on
    // everything else stands still too.
    static bool StandsStillInTime(const Away& away)
    {
        return HoldsBy(away.left + Answer, [] { return Mix_PausedMusic() == 1; });
    }

    // A virtual game controller with the standard buttons and axes; `polls`,
    // when given, counts the times SDL reads it.
    SDL_Joystick* AttachController(std::atomic<int>* polls = nullptr)
    {
        SDL_VirtualJoystickDesc desc = VirtualGameController("test pad");
        desc.userdata = polls;
        desc.Update = [](void* counter) {
            if (counter) {
                ++*static_cast<std::atomic<int>*>(counter);
            }
        };
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        joystick = index >= 0 ? SDL_JoystickGetDeviceInstanceID(index) : -1;
        SDL_Joystick* handle = SDL_JoystickOpen(index);
        ProcessWindowMessages();
        return handle;
    }

    SDL_JoystickID joystick = -1;
};

TEST_F(WindowTest, EveryKeyGivesItsBit)
{
    struct Case {
        SDL_Scancode key;
        int bits;
    };
    const Case cases[] = {
        {SDL_SCANCODE_DOWN, 0x1},  {SDL_SCANCODE_KP_2, 0x1},   {SDL_SCANCODE_LEFT, 0x2},
        {SDL_SCANCODE_KP_4, 0x2},  {SDL_SCANCODE_RIGHT, 0x4},  {SDL_SCANCODE_KP_6, 0x4},
        {SDL_SCANCODE_UP, 0x8},    {SDL_SCANCODE_KP_8, 0x8},   {SDL_SCANCODE_Z, 0x10},
        {SDL_SCANCODE_X, 0x20},    {SDL_SCANCODE_C, 0x40},     {SDL_SCANCODE_A, 0x80},
        {SDL_SCANCODE_SPACE, 0x0}, {SDL_SCANCODE_ESCAPE, 0x0},
    };
    for (const Case& c : cases) {
        PushKey(c.key, true);
        EXPECT_EQ(ProcessWindowMessages(), 0);
        EXPECT_EQ(GetPadState(PadKeyAndPad1), c.bits) << SDL_GetScancodeName(c.key);
        PushKey(c.key, false);
        ProcessWindowMessages();
        EXPECT_EQ(GetPadState(PadKeyAndPad1), 0) << SDL_GetScancodeName(c.key);
    }
}

TEST_F(WindowTest, KeysHeldTogetherMerge)
{
    PushKey(SDL_SCANCODE_UP, true);
    PushKey(SDL_SCANCODE_RIGHT, true);
    PushKey(SDL_SCANCODE_Z, true);
    PushKey(SDL_SCANCODE_A, true);
    ProcessWindowMessages();
    EXPECT_EQ(GetPadState(PadKeyAndPad1), 0x8 | 0x4 | 0x10 | 0x80);
    PushKey(SDL_SCANCODE_Z, false);
    ProcessWindowMessages();
    EXPECT_EQ(GetPadState(PadKeyAndPad1), 0x8 | 0x4 | 0x80);
}

TEST_F(WindowTest, EscapeKey)
{
    EXPECT_EQ(CheckKey(KeyEscape), 0);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    ProcessWindowMessages();
    EXPECT_NE(CheckKey(KeyEscape), 0);
    EXPECT_EQ(CheckKey(2), 0);
    PushKey(SDL_SCANCODE_ESCAPE, false);
    ProcessWindowMessages();
    EXPECT_EQ(CheckKey(KeyEscape), 0);
}

TEST_F(WindowTest, EveryControllerSourceGivesItsBit)
{
    SDL_Joystick* pad = AttachController();
    ASSERT_NE(pad, nullptr);
    struct Case {
        const char* what;
        int button; // -1: an axis
        int axis;
        Sint16 value;
        int bits;
    };
    const Case cases[] = {
        {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 0, 0x1},
        {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, 0x2},
        {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, 0, 0x4},
        {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, 0, 0, 0x8},
        {"A", SDL_CONTROLLER_BUTTON_A, 0, 0, 0x10},
        {"B", SDL_CONTROLLER_BUTTON_B, 0, 0, 0x20},
        {"X", SDL_CONTROLLER_BUTTON_X, 0, 0, 0x40},
        {"Y", SDL_CONTROLLER_BUTTON_Y, 0, 0, 0x80},
        {"left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0, 0, 0x100},
        {"start", SDL_CONTROLLER_BUTTON_START, 0, 0, 0x800},
        {"stick down", -1, SDL_CONTROLLER_AXIS_LEFTY, 32767, 0x1},
        {"stick left", -1, SDL_CONTROLLER_AXIS_LEFTX, -32768, 0x2},
        {"stick right", -1, SDL_CONTROLLER_AXIS_LEFTX, 32767, 0x4},
        {"stick up", -1, SDL_CONTROLLER_AXIS_LEFTY, -32768, 0x8},
        {"stick right, inside the dead zone", -1, SDL_CONTROLLER_AXIS_LEFTX, 8000, 0x0},
        {"stick up, inside the dead zone", -1, SDL_CONTROLLER_AXIS_LEFTY, -8000, 0x0},
        {"right stick", -1, SDL_CONTROLLER_AXIS_RIGHTX, 32767, 0x0},
    };
    for (const Case& c : cases) {
        if (c.button >= 0) {
            SDL_JoystickSetVirtualButton(pad, c.button, SDL_PRESSED);
        } else {
            SDL_JoystickSetVirtualAxis(pad, c.axis, c.value);
        }
        ProcessWindowMessages();
        EXPECT_EQ(GetPadState(PadKeyAndPad1), c.bits) << c.what;
        if (c.button >= 0) {
            SDL_JoystickSetVirtualButton(pad, c.button, SDL_RELEASED);
        } else {
            SDL_JoystickSetVirtualAxis(pad, c.axis, 0);
        }
        ProcessWindowMessages();
        EXPECT_EQ(GetPadState(PadKeyAndPad1), 0) << c.what << " released";
    }
    SDL_JoystickClose(pad);
}

TEST_F(WindowTest, KeyboardAndControllerMerge)
{
    SDL_Joystick* pad = AttachController();
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    PushKey(SDL_SCANCODE_LEFT, true);
    PushKey(SDL_SCANCODE_Z, true);
    ProcessWindowMessages();
    EXPECT_EQ(GetPadState(PadKeyAndPad1), 0x20 | 0x1 | 0x2 | 0x10);
    SDL_JoystickClose(pad);
}

TEST_F(WindowTest, ControllerUnpluggedGivesNoBits)
{
    SDL_Joystick* pad = AttachController();
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    ProcessWindowMessages();
    ASSERT_EQ(GetPadState(PadKeyAndPad1), 0x10);
    SDL_JoystickClose(pad);
    DetachController();
    SDL_FlushEvent(SDL_POLLSENTINEL);
    ProcessWindowMessages();
    EXPECT_EQ(GetPadState(PadKeyAndPad1), 0);
}

TEST_F(WindowTest, ClosedWindowIsReportedFromThenOn)
{
    EXPECT_EQ(ProcessWindowMessages(), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_NE(ProcessWindowMessages(), 0);
    EXPECT_NE(ProcessWindowMessages(), 0);
}

// While the window is inactive the call does not come back: it returns only
// after the event that makes the window active again was sent, and within
// half a second of it. The game's clock stands still meanwhile, so no frame
// of that time is owed after it: it leaves out at least the time the other
// thread waited once the game stood still, and what the clock ran of the call
// (before the hold, after the release) stays under a third of the time away.
// That bound is in the game's own terms, read on its own thread from just
// before the event to just after the return: a late hold runs the clock on,
// and nothing of the test's other thread can add to it.
TEST_F(WindowTest, InactiveWindowWaitsUntilActiveAgain)
{
    using std::chrono::microseconds;
    constexpr int awayMilliseconds = 300;
    struct Case {
        const char* what;
        Uint8 leave;
        Uint8 back;
    };
    const Case cases[] = {
        {"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {"minimized", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<bool> sent{false};
        const Clock::time_point start = Clock::now();
        const int64_t gameStart = GetMicrosecondCount(0);
        const Away away = AwayWhile(
            [&] {
                SDL_Delay(awayMilliseconds);
                sent = true;
            },
            c.leave, Sends(c.back));
        const int64_t gameTime = GetMicrosecondCount(0) - gameStart;
        const int64_t realTime =
            std::chrono::duration_cast<microseconds>(Clock::now() - start).count();
        EXPECT_EQ(away.result, 0);
        EXPECT_TRUE(sent);
        ASSERT_GE(realTime, awayMilliseconds * 1000);
        EXPECT_GE(gameTime, 0);
        EXPECT_LT(gameTime, awayMilliseconds * 1000 / 3) << "the clock ran on";
        // To the millisecond: both clocks are read in whole microseconds.
        EXPECT_GE(realTime - gameTime, (awayMilliseconds - 1) * 1000) << "left out";
        // The sleep of the frame pacing keeps to the same clock.
        const int64_t deadline = GetMicrosecondCount(0) + 2000;
        SleepUntilMicrosecondCount(deadline);
        EXPECT_GE(GetMicrosecondCount(0), deadline);
        EXPECT_LT(GetMicrosecondCount(0), deadline + 100000);
    }
}

// A close request ends the stand-still at once, within half a second of it.
TEST_F(WindowTest, ClosingAnInactiveWindowEndsTheWait)
{
    const Away away = AwayWhile({}, SDL_WINDOWEVENT_FOCUS_LOST, PushQuit);
    EXPECT_NE(away.result, 0);
}

// The window the game opened: the only one there is.
SDL_Window* GameWindow()
{
    for (Uint32 id = 1; id < 100; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) {
            return window;
        }
    }
    return nullptr;
}

// Standing still, the window shows again at once the picture the game stood
// still on where another window drew over it and went away (an exposure), bars
// and all, through either way of showing it; without an exposure it presents
// nothing. No frame is drawn meanwhile: the back buffer stays as it was. The
// repaint comes within a fifth of a second of the exposure, counted from just
// after the test sent it: the game's wait wakes at once for it and presents
// in a few milliseconds, and only a look begun after that fifth of a second
// finds it late.
TEST_F(WindowTest, InactiveWindowShowsTheStoodStillPictureWhereExposed)
{
    constexpr Clock::duration RepaintBound = std::chrono::milliseconds(200);
    const struct {
        const char* present;
        bool exposed;
    } cases[] = {{"surface", true}, {"surface", false}, {"renderer", true}, {"renderer", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.present) + (c.exposed ? ", exposed" : ", not exposed"));
        ASSERT_EQ(EndLibrary(), 0);
        setenv("SHMUP_PRESENT", c.present, 1);
        ASSERT_EQ(InitLibrary(), 0) << AppLogText();
        // The new window's own first events (it was shown, exposed) go first,
        // as the game's first frame takes them: the only exposure while it
        // stands still is then the test's.
        ProcessWindowMessages();
        DrawBox(100, 50, 300, 200, MakeColor(255, 0, 0), 1);
        DrawBox(0, 400, 640, 480, MakeColor(0, 0, 255), 1);
        FlipScreen();
        const std::vector<uint16_t> drawn(BackBufferPixels(),
                                          BackBufferPixels() + ScreenWidth * ScreenHeight);
        SDL_Surface* surface = SDL_GetWindowSurface(GameWindow());
        ASSERT_NE(surface, nullptr);
        const size_t bytes = size_t(surface->pitch) * size_t(surface->h);
        auto shownNow = [surface, bytes] {
            const auto* p = static_cast<const uint8_t*>(surface->pixels);
            return std::vector<uint8_t>(p, p + bytes);
        };
        const std::vector<uint8_t> shown = shownNow();
        const std::vector<uint8_t> otherWindow(bytes, 0x5A);

        bool asItStood = false;
        const Away away = AwayWhile([&] {
            // Another window's picture, then that window gone.
            std::memcpy(surface->pixels, otherWindow.data(), bytes);
            if (c.exposed) {
                PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
                asItStood =
                    HoldsBy(Clock::now() + RepaintBound, [&] { return shownNow() == shown; });
            } else {
                SDL_Delay(Milliseconds(RepaintBound));
                asItStood = shownNow() == otherWindow;
            }
        });
        EXPECT_EQ(away.result, 0);
        EXPECT_TRUE(asItStood) << (c.exposed ? "the other window's picture stayed"
                                             : "presented unasked");
        EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), BackBufferPixels()));
    }
    unsetenv("SHMUP_PRESENT");
}

// Standing still, the sound waits with the game: the effects sounding and the
// music (MP3 or MIDI) pause where they are and go on from there once the
// window is active again. Over the whole call, from just before the leave to
// just after the return, the MP3 moves on less than a quarter of a second:
// that is what the game mixed before it paused and after it resumed, in its
// own terms. The mixer makes it at the device's pace, no faster, and a test
// thread held up adds nothing to it.
TEST_F(WindowTest, InactiveWindowPausesTheSoundWhereItIs)
{
    const std::string track = SHMUP_ASSET_DIR "/mp3/QX07.mp3";
    if (!std::filesystem::exists(track)) {
        GTEST_SKIP() << "no stand-in track " << track;
    }
    WriteWav("long.wav", 22050 * 20);
    WriteMidi("tune.mid");
    const int effect = LoadSound("long.wav");
    const int mp3 = LoadSound(track.c_str());
    ASSERT_GE(effect, 0) << AppLogText();
    ASSERT_GE(mp3, 0) << AppLogText();
    constexpr int awayMilliseconds = 500;
    for (const bool midi : {false, true}) {
        SCOPED_TRACE(midi ? "MIDI" : "MP3");
        ASSERT_EQ(PlaySoundHandle(effect, PlayTypeBack), 0);
        ASSERT_EQ(
            midi ? PlayMusicFile("tune.mid", PlayTypeBack) : PlaySoundHandle(mp3, PlayTypeBack), 0);
        SDL_Delay(200);
        const double before = Mix_GetMusicPosition(nullptr);
        int pausedEffects = -1;
        int pausedMusic = -1;
        const Away away = AwayWhile([&] {
            SDL_Delay(awayMilliseconds);
            pausedEffects = Mix_Paused(-1);
            pausedMusic = Mix_PausedMusic();
        });
        const double after = Mix_GetMusicPosition(nullptr);
        EXPECT_EQ(away.result, 0);
        EXPECT_EQ(pausedEffects, 1);
        EXPECT_EQ(pausedMusic, 1);
        EXPECT_EQ(Mix_Paused(-1), 0);
        EXPECT_EQ(Mix_PausedMusic(), 0);
        EXPECT_EQ(Mix_Playing(-1), 1) << "the effect goes on";
        EXPECT_EQ(Mix_PlayingMusic(), 1) << "the music goes on";
        if (!midi) { // only the MP3 stream tells where it is
            EXPECT_LT(after - before, awayMilliseconds / 1000.0 / 2);
        }
        StopSoundHandle(effect);
        StopSoundHandle(mp3);
        StopMusicFile();
    }
}

// A game left to quit while it stands still (the window closed, SIGTERM, a
// hang-up) ends its wait within half a second and keeps its sound paused to
// the end, so that nothing plays while its saves are written; only the
// focus's return brings the sound back.
TEST_F(WindowTest, QuitWhileInactiveKeepsTheSoundPaused)
{
    WriteWav("long.wav", 22050 * 20);
    WriteMidi("tune.mid");
    const struct {
        const char* what;
        std::function<void()> quit;
    } cases[] = {
        {"the window closed", Sends(SDL_WINDOWEVENT_CLOSE)},
        {"a quit request", PushQuit},
        {"SIGTERM", [] { kill(getpid(), SIGTERM); }},
        {"SIGHUP", [] { kill(getpid(), SIGHUP); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(EndLibrary(), 0);
        ASSERT_EQ(InitLibrary(), 0) << AppLogText();
        const int effect = LoadSound("long.wav");
        ASSERT_GE(effect, 0) << AppLogText();
        ASSERT_EQ(PlaySoundHandle(effect, PlayTypeBack), 0);
        ASSERT_EQ(PlayMusicFile("tune.mid", PlayTypeBack), 0) << AppLogText();
        const Away away = AwayWhile({}, SDL_WINDOWEVENT_FOCUS_LOST, c.quit);
        EXPECT_NE(away.result, 0);
        EXPECT_EQ(Mix_Paused(-1), 1) << "the effect";
        EXPECT_EQ(Mix_PausedMusic(), 1) << "the music";
        EXPECT_NE(ProcessWindowMessages(), 0) << "from then on";
        EXPECT_EQ(Mix_Paused(-1), 1) << "the effect, from then on";
        EXPECT_EQ(Mix_PausedMusic(), 1) << "the music, from then on";
    }
}

// Standing still, nothing reads the pad: SDL would otherwise poll it, and
// wake its event wait, every millisecond. When the focus is back it is read
// at once: a button pressed meanwhile counts in the first frame after, which
// the call's return within half a second of the focus bounds.
TEST_F(WindowTest, InactiveWindowLeavesThePadAlone)
{
    std::atomic<int> polls{0};
    SDL_Joystick* pad = AttachController(&polls);
    ASSERT_NE(pad, nullptr);
    ASSERT_GT(polls, 0) << "the virtual pad is not polled at all";
    int pollsAway = -1;
    const Away away = AwayWhile([&] {
        const int before = polls;
        SDL_Delay(300);
        pollsAway = polls - before;
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    });
    EXPECT_EQ(away.result, 0);
    EXPECT_EQ(pollsAway, 0);
    EXPECT_EQ(GetPadState(PadKeyAndPad1), 0x10) << "the pad read at once";
    const int before = polls;
    ProcessWindowMessages();
    EXPECT_GT(polls, before) << "polled again in every frame";
    SDL_JoystickClose(pad);
}

// A hang-up (the terminal that started the game closed) ends the game as a
// close request does, also while the window is inactive, within half a second
// (the wait looks for it every tenth of a second); after the library
// has ended the signal is handled as before. Ignored when the game starts
// (nohup), it stays ignored.
TEST_F(WindowTest, HangUpEndsTheGame)
{
    EXPECT_EQ(ProcessWindowMessages(), 0);
    const Away away = AwayWhile({}, SDL_WINDOWEVENT_FOCUS_LOST, [] { kill(getpid(), SIGHUP); });
    EXPECT_NE(away.result, 0);
    EXPECT_NE(ProcessWindowMessages(), 0) << "from then on";
    ASSERT_EQ(EndLibrary(), 0);
    struct sigaction after {};
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL);

    std::signal(SIGHUP, SIG_IGN);
    ASSERT_EQ(InitLibrary(), 0);
    std::raise(SIGHUP);
    EXPECT_EQ(ProcessWindowMessages(), 0);
    ASSERT_EQ(EndLibrary(), 0);
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    std::signal(SIGHUP, SIG_DFL);
}

// A press and release between two frames (a quick tap, or a key sent by a
// tool) counts as down in every reading of the frame that follows, and only
// in that frame.
TEST_F(WindowTest, TapWithinAFrameCountsForThatFrame)
{
    PushKey(SDL_SCANCODE_Z, true);
    PushKey(SDL_SCANCODE_Z, false);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PushKey(SDL_SCANCODE_ESCAPE, false);
    ProcessWindowMessages();
    EXPECT_EQ(GetPadState(PadKeyAndPad1), 0x10);
    EXPECT_EQ(GetPadState(PadKeyAndPad1), 0x10) << "a second reading in the same frame";
    EXPECT_NE(CheckKey(KeyEscape), 0);
    ProcessWindowMessages();
    EXPECT_EQ(GetPadState(PadKeyAndPad1), 0);
    EXPECT_EQ(CheckKey(KeyEscape), 0);

    // Held across frames, a key is down until its release is pumped.
    PushKey(SDL_SCANCODE_Z, true);
    ProcessWindowMessages();
    ProcessWindowMessages();
    EXPECT_EQ(GetPadState(PadKeyAndPad1), 0x10);
    PushKey(SDL_SCANCODE_Z, false);
    ProcessWindowMessages();
    EXPECT_EQ(GetPadState(PadKeyAndPad1), 0);
}

// A key held when the window loses focus is let go elsewhere; it must not
// stay down, nor count as tapped.
TEST_F(WindowTest, LosingFocusReleasesKeys)
{
    PushKey(SDL_SCANCODE_RIGHT, true);
    ProcessWindowMessages();
    ASSERT_EQ(GetPadState(PadKeyAndPad1), 0x4);
    PushKey(SDL_SCANCODE_UP, true);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ProcessWindowMessages();
    EXPECT_EQ(GetPadState(PadKeyAndPad1), 0);
}

// ---- the single-instance lock -----------------------------------------------

// A process that takes something (a lock) and keeps it until ended, as another
// copy of the game or another user would; as nobody where the test runs as
// root and another user is asked for. Ended at the latest when the test is,
// failed or not.
class Holder {
  public:
    Holder(bool otherUser, const std::function<int()>& take)
    {
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            const char result = char(otherUser && !testfiles::BecomeOtherUser() ? 127 : take());
            if (write(ready[1], &result, 1) == 1) {
                pause();
            }
            _exit(0);
        }
        close(ready[1]);
        char result = -1;
        if (pid > 0 && read(ready[0], &result, 1) == 1) {
            took = result;
        }
        close(ready[0]);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() { End(); }

    // As a crash would: what it held goes with it.
    void End()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }

    int took = -1; // what take returned (0 to 126); 127: it could not become the user

  private:
    pid_t pid = -1;
};

int LockHere()
{
    std::string problem;
    return LockInstanceFile(InstanceLockName, &problem);
}

// One copy per folder: while one holds the folder's lock, a second on the
// same folder ends at once, saying why on stderr and in the log; the lock goes
// with the copy that held it, however it ended. A copy in another folder is
// not in the way.
TEST_F(WindowTest, SecondCopyOnTheSameFolderIsRefusedUntilTheFirstEnds)
{
    EXPECT_EQ(LockHere(), -1) << "the running game holds it";
    ASSERT_EQ(EndLibrary(), 0);
    const int probe = LockHere();
    EXPECT_GE(probe, 0) << "given back at the end";
    UnlockInstanceFile(probe);

    Holder first(false, [] { return LockHere() >= 0 ? 0 : 1; });
    ASSERT_EQ(first.took, 0);
    ::testing::internal::CaptureStderr();
    const int second = InitLibrary();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(second, -1);
    const std::string line = "The game cannot start: another instance is running in this folder (" +
                             (fs::current_path() / "shmup.lock").string() + " is locked)\n";
    EXPECT_EQ(said, line);
    EXPECT_NE(AppLogText().find(line), std::string::npos) << AppLogText();
    fs::create_directory("elsewhere");
    const Holder beside(false,
                        [] { return chdir("elsewhere") == 0 && InitLibrary() == 0 ? 0 : 1; });
    EXPECT_EQ(beside.took, 0) << "a copy in another folder starts beside it";
    first.End();
    EXPECT_EQ(InitLibrary(), 0) << "the lock went with the copy that held it\n" << AppLogText();
}

// Nothing another user can make, and no XDG_RUNTIME_DIR, has a say: the lock
// is the folder's own. The player is nobody where the test runs as root;
// otherwise the modes stand in for another user's files.
TEST_F(WindowTest, NothingOutsideTheFolderStopsTheStart)
{
    ASSERT_EQ(EndLibrary(), 0);
    const bool root = geteuid() == 0;
    const uid_t player = root ? testfiles::NobodyId : getuid();
    chmod(folder.c_str(), 0755);
    const fs::path aFile = folder / "a-file";
    WriteText(aFile, "");
    const fs::path notTheirs = folder / "not-theirs";
    fs::create_directory(notTheirs);
    chmod(notTheirs.c_str(), root ? 0700 : 0);
    // The name the lock once had, made first by another user.
    const std::string oldLock = "/tmp/shmup-" + std::to_string(player) + ".lock";
    struct MadeHere {
        std::string path;
        ~MadeHere() // however the test ends: /tmp is everyone's
        {
            if (!path.empty()) {
                unlink(path.c_str());
            }
        }
    } made;
    if (const int old = open(oldLock.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600); old >= 0) {
        made.path = oldLock;
        fchmod(old, root ? 0600 : 0);
        close(old);
    }
    struct Case {
        const char* what;
        const char* runtime; // XDG_RUNTIME_DIR; null: not set
        bool playerWrites;   // the game's folder
    };
    const Case cases[] = {
        {"XDG_RUNTIME_DIR missing", "/nonexistent/run", true},
        {"XDG_RUNTIME_DIR a file", aFile.c_str(), true},
        {"XDG_RUNTIME_DIR another user's", notTheirs.c_str(), true},
        {"another user's old lock file", nullptr, true},
        {"another user's old lock file, a folder the player cannot write", nullptr, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path game = fs::current_path() / ("game" + std::to_string(++n));
        fs::create_directory(game);
        if (root && c.playerWrites) {
            ASSERT_EQ(chown(game.c_str(), player, player), 0);
        }
        chmod(game.c_str(), root || c.playerWrites ? 0755 : 0555);
        if (c.runtime) {
            setenv("XDG_RUNTIME_DIR", c.runtime, 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
        // Started, and holding the lock: the folder's where the player cannot
        // make the file.
        const testfiles::OtherUserRun run = testfiles::RunAsOtherUser([&] {
            return chdir(game.c_str()) == 0 && InitLibrary() == 0 && LockHere() == -1 ? 0 : 1;
        });
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        chmod(game.c_str(), 0755);
        if (!run.skipped.empty()) {
            GTEST_SKIP() << run.skipped;
        }
        EXPECT_EQ(run.result, 0) << run.stderrText << AppLogText(game);
    }
    chmod(notTheirs.c_str(), 0700);
}

// A folder of the game's own for the player (nobody where the test runs as
// root), with the log there for them to write even where the folder is then
// made one they cannot.
fs::path PlayersFolder(const std::string& name)
{
    const fs::path game = fs::current_path() / name;
    fs::create_directory(game);
    WriteText(game / "AppLog.txt", "");
    if (geteuid() == 0) {
        EXPECT_EQ(chown(game.c_str(), testfiles::NobodyId, testfiles::NobodyId), 0);
        EXPECT_EQ(chown((game / "AppLog.txt").c_str(), testfiles::NobodyId, testfiles::NobodyId),
                  0);
    }
    return game;
}

std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What stands in the way of the lock in the game's folder, for the tables
// below. "Another user" is root where the test runs as root; otherwise the
// player owns it, and what others may do with it is all the player may.
using InTheWay = std::function<void(const fs::path& game)>;

struct LockCase {
    const char* what;
    InTheWay make;
    const char* problem; // the reason the log gives
};

void GiveToAnotherUser(const fs::path& path, mode_t mode)
{
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(path.c_str(), 0, 0), 0);
    }
    chmod(path.c_str(), root ? mode : (mode & 0007) * 0111);
}

InTheWay AnotherUsersLockFile(mode_t mode)
{
    return [mode](const fs::path& game) {
        WriteText(game / "shmup.lock", "");
        GiveToAnotherUser(game / "shmup.lock", mode);
    };
}

InTheWay AnotherUsersFolder(mode_t mode)
{
    return [mode](const fs::path& game) { GiveToAnotherUser(game, mode); };
}

InTheWay LinkTo(const char* target)
{
    return [target](const fs::path& game) { fs::create_symlink(target, game / "shmup.lock"); };
}

// Where shmup.lock cannot be used (another user's, left by a run under sudo;
// a link or anything else under its name; a folder the player cannot write),
// the folder itself is locked instead and the log says so: the first copy
// starts, a second of the same player on that folder is refused, and the lock
// goes with the copy that held it, at a crash as at its end, even with a child
// it forked still running. Nothing is made or locked through a link. The
// player is nobody where the test runs as root; otherwise the modes stand in
// for another user's files.
TEST_F(WindowTest, LockFileThatCannotBeUsedGivesWayToALockOnTheFolder)
{
    ASSERT_EQ(EndLibrary(), 0);
    chmod(folder.c_str(), 0755);
    // Where a link points: one the player could write, were it followed.
    const fs::path elsewhere = folder / "a-file-elsewhere";
    WriteText(elsewhere, "kept\n");
    chmod(elsewhere.c_str(), 0666);
    const fs::file_time_type elsewhereWritten = fs::last_write_time(elsewhere);
    const LockCase cases[] = {
        {"another user's lock file", AnotherUsersLockFile(0600), "Permission denied"},
        {"another user's lock file, readable by all", AnotherUsersLockFile(0644),
         "Permission denied"},
        {"a link to nothing", LinkTo("made-through-the-link"), "Too many levels of symbolic links"},
        {"a link to a file elsewhere", LinkTo("../a-file-elsewhere"),
         "Too many levels of symbolic links"},
        {"a folder", [](const fs::path& game) { fs::create_directory(game / "shmup.lock"); },
         "Is a directory"},
        {"a pipe",
         [](const fs::path& game) {
             const fs::path lock = game / "shmup.lock";
             mkfifo(lock.c_str(), 0);
             chmod(lock.c_str(), 0666); // one the player can open
         },
         "not a regular file"},
        {"a folder the player cannot write", AnotherUsersFolder(0755), "Permission denied"},
    };
    int n = 0;
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path game = PlayersFolder("game" + std::to_string(++n));
        c.make(game);
        const std::string lock = (game / "shmup.lock").string();
        Holder first(true, [&] {
            return chdir(game.c_str()) == 0 && InitLibrary() == 0 && LockHere() == -1 ? 0 : 1;
        });
        if (first.took == 127) {
            chmod(game.c_str(), 0755);
            GTEST_SKIP() << "running as root, the test cannot change to the user nobody";
        }
        const int target = open(elsewhere.c_str(), O_RDWR);
        struct flock holder {};
        holder.l_type = F_WRLCK;
        EXPECT_EQ(fcntl(target, F_OFD_GETLK, &holder), 0);
        EXPECT_EQ(holder.l_type, F_UNLCK) << "locked through the link";
        close(target);
        const testfiles::OtherUserRun second = testfiles::RunAsOtherUser(
            [&] { return chdir(game.c_str()) == 0 && InitLibrary() == -1 ? 0 : 1; });
        first.End();
        const testfiles::OtherUserRun after = testfiles::RunAsOtherUser([&] {
            if (chdir(game.c_str()) != 0 || InitLibrary() != 0) {
                return 1;
            }
            const pid_t child = fork();
            if (child < 0) {
                return 2;
            }
            if (child == 0) {
                pause();
                _exit(0);
            }
            const bool givenBack = EndLibrary() == 0 && LockHere() >= 0;
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return givenBack ? 0 : 3;
        });
        chmod(game.c_str(), 0755);
        const std::string log = AppLogText(game);
        EXPECT_EQ(first.took, 0) << log;
        EXPECT_EQ(second.result, 0) << second.stderrText << log;
        EXPECT_EQ(second.stderrText,
                  "The game cannot start: another instance is running in this folder (" + lock +
                      " cannot be used and the folder is locked)\n");
        EXPECT_EQ(after.result, 0) << after.stderrText << log;
        EXPECT_EQ(after.stderrText.find("cannot"), std::string::npos) << after.stderrText;
        const std::string line =
            lock + ": cannot lock (" + c.problem + "); the folder is locked instead\n";
        EXPECT_EQ(log.rfind(line, 0), 0u) << log;
        EXPECT_FALSE(fs::exists(game / "made-through-the-link"));
        EXPECT_EQ(FileText(elsewhere), "kept\n");
        EXPECT_EQ(fs::last_write_time(elsewhere), elsewhereWritten);
    }
}

// Where not even the folder can be locked (one the player may enter but not
// read), the log says why of both, and the game plays on without a lock.
TEST_F(WindowTest, LockThatCannotBeTakenIsSaidAndTheGamePlaysOn)
{
    ASSERT_EQ(EndLibrary(), 0);
    chmod(folder.c_str(), 0755);
    const LockCase cases[] = {
        {"a folder the player can neither read nor write", AnotherUsersFolder(0711),
         "Permission denied; the folder: Permission denied"},
        {"a link, in a folder the player cannot read",
         [](const fs::path& game) {
             LinkTo("made-through-the-link")(game);
             chmod(game.c_str(), 0311);
         },
         "Too many levels of symbolic links; the folder: Permission denied"},
    };
    int n = 0;
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path game = PlayersFolder("game" + std::to_string(++n));
        c.make(game);
        const testfiles::OtherUserRun run = testfiles::RunAsOtherUser(
            [&] { return chdir(game.c_str()) == 0 && InitLibrary() == 0 ? 0 : 1; });
        chmod(game.c_str(), 0755);
        if (!run.skipped.empty()) {
            GTEST_SKIP() << run.skipped;
        }
        const std::string log = AppLogText(game);
        EXPECT_EQ(run.result, 0) << run.stderrText << log;
        const std::string line = (game / "shmup.lock").string() + ": cannot lock (" + c.problem +
                                 "); a second copy of the game in this folder would not be "
                                 "stopped\n";
        EXPECT_EQ(log.rfind(line, 0), 0u) << log;
        EXPECT_EQ(run.stderrText.find("cannot"), std::string::npos) << run.stderrText;
        EXPECT_FALSE(fs::exists(game / "made-through-the-link"));
    }
}

// Another user who can read the folder, even a lock file its owner made
// readable, can take a flock on either and a read lock on the file, but not
// the write lock a copy of the game holds. A read lock keeps the game off the
// file, and it locks the folder instead: only a reader holding both stops the
// start.
TEST_F(WindowTest, WhatAnotherUserCanTakeStopsTheStartOnlyWithTheFolder)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs another user than the player: run as root";
    }
    ASSERT_EQ(EndLibrary(), 0);
    chmod(folder.c_str(), 0755);
    enum Took { FolderFlock = 1, FileFlock = 2, ReadLock = 4, WriteLock = 8, OpenToWrite = 16 };
    constexpr int Everything = 31;
    struct Case {
        const char* what;
        mode_t mode; // the lock file's
        int tries;   // what the other user goes for
        int took;
        bool starts;
        const char* logged; // null: nothing said of the lock
    };
    const Case cases[] = {
        {"the lock file the player's alone", 0600, Everything, FolderFlock, true, nullptr},
        {"flocks on a lock file readable by all and on the folder", 0644, FolderFlock | FileFlock,
         FolderFlock | FileFlock, true, nullptr},
        {"a read lock on it", 0644, ReadLock, ReadLock, true,
         ": cannot lock (held by a reader, not by a copy of the game); the folder is locked "
         "instead"},
        {"a read lock on it and a flock on the folder", 0644, Everything,
         FolderFlock | FileFlock | ReadLock, false, " cannot be used and the folder is locked)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("AppLog.txt");
        chmod(InstanceLockName, c.mode);
        Holder other(true, [tries = c.tries] {
            int took = 0;
            const int dir = open(".", O_RDONLY | O_DIRECTORY);
            if (tries & FolderFlock) {
                took |= dir >= 0 && flock(dir, LOCK_EX | LOCK_NB) == 0 ? FolderFlock : 0;
            }
            const int file = open(InstanceLockName, O_RDONLY);
            if (tries & FileFlock) {
                took |= file >= 0 && flock(file, LOCK_EX | LOCK_NB) == 0 ? FileFlock : 0;
            }
            struct flock range {};
            range.l_type = F_RDLCK;
            if (tries & ReadLock) {
                took |= file >= 0 && fcntl(file, F_OFD_SETLK, &range) == 0 ? ReadLock : 0;
            }
            range.l_type = F_WRLCK;
            if (tries & WriteLock) {
                took |= file >= 0 && fcntl(file, F_OFD_SETLK, &range) == 0 ? WriteLock : 0;
            }
            if (tries & OpenToWrite) {
                took |= open(InstanceLockName, O_RDWR) >= 0 ? OpenToWrite : 0;
            }
            return took;
        });
        ASSERT_NE(other.took, 127) << "could not become nobody";
        EXPECT_EQ(other.took, c.took);
        EXPECT_EQ(InitLibrary(), c.starts ? 0 : -1) << AppLogText();
        EXPECT_EQ(LockHere(), -1) << "the game's lock, or the other's in its way";
        const size_t said = AppLogText().find(c.logged ? c.logged : ": cannot lock");
        EXPECT_EQ(said != std::string::npos, c.logged != nullptr) << AppLogText();
        other.End();
        if (c.starts) {
            ASSERT_EQ(EndLibrary(), 0);
        }
    }
}

TEST_F(WindowTest, NoDisplayMeansNoStart)
{
    ASSERT_EQ(EndLibrary(), 0);
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_EQ(InitLibrary(), -1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_NE(AppLogText().find("no display"), std::string::npos) << AppLogText();
    // The lock of the failed start was given back.
    int probe = LockHere();
    EXPECT_GE(probe, 0);
    UnlockInstanceFile(probe);
}

// Without any display SDL would pick a driver that shows nothing; that is no
// start either.
TEST_F(WindowTest, NoDisplayAtAllMeansNoStart)
{
    if (std::filesystem::exists("/dev/dri")) {
        GTEST_SKIP() << "this machine may have a console display";
    }
    ASSERT_EQ(EndLibrary(), 0);
    const char* names[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* value = getenv(names[i]);
        had[i] = value != nullptr;
        saved[i] = value ? value : "";
        unsetenv(names[i]);
    }
    EXPECT_EQ(InitLibrary(), -1);
    for (int i = 0; i < 3; ++i) {
        if (had[i]) {
            setenv(names[i], saved[i].c_str(), 1);
        }
    }
    EXPECT_NE(AppLogText().find("no display"), std::string::npos) << AppLogText();
}

TEST_F(WindowTest, EffectsPlayTogetherAndStop)
{
    WriteWav("long.wav", 22050 * 20);
    WriteWav("other.wav", 22050 * 20);
    int first = LoadSound("long.wav");
    int second = LoadSound("other.wav");
    ASSERT_GE(first, 0) << AppLogText();
    ASSERT_GE(second, 0);
    EXPECT_EQ(PlaySoundHandle(first, PlayTypeBack), 0);
    EXPECT_EQ(PlaySoundHandle(first, PlayTypeBack), 0);
    EXPECT_EQ(PlaySoundHandle(second, PlayTypeBack), 0);
    EXPECT_EQ(Mix_Playing(-1), 3);
    StopSoundHandle(first);
    EXPECT_EQ(Mix_Playing(-1), 1) << "only the other sound goes on";
    StopSoundHandle(second);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(PlaySoundHandle(-1, PlayTypeBack), -1);
    EXPECT_EQ(StopSoundHandle(77), -1);
}

TEST_F(WindowTest, BadSoundFilesAreLoggedAndPlayNothing)
{
    WriteText("broken.wav", "not a wave");
    WriteText("broken.mp3", "not an mp3");
    EXPECT_EQ(LoadSound("snd\\missing.wav"), -1);
    EXPECT_EQ(LoadSound("broken.wav"), -1);
    EXPECT_EQ(LoadSound("broken.mp3"), -1);
    std::string log = AppLogText();
    for (const char* name : {"snd/missing.wav: not found", "broken.wav: ", "broken.mp3: "}) {
        EXPECT_NE(log.find(name), std::string::npos) << name << "\n" << log;
    }
    EXPECT_EQ(PlayMusicFile("mid\\none.mid", PlayTypeBack), -1);
    EXPECT_NE(AppLogText().find("mid/none.mid: not found"), std::string::npos);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(WindowTest, MidiPlaysThroughTheSoundFontAndStops)
{
    WriteMidi("tune.mid");
    EXPECT_EQ(SetMidiMethod(0), 0);
    ASSERT_EQ(PlayMusicFile("tune.mid", PlayTypeBack), 0) << AppLogText();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(StopMusicFile(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Opened and closed again and again, as the start-up does for each file.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PlayMusicFile("tune.mid", PlayTypeBack), 0);
        EXPECT_EQ(StopMusicFile(), 0);
    }
}

// Frame pacing sleeps to a deadline read from the game's clock: the sleep must
// be on that same clock, or it would end early (or late) by their drift.
TEST_F(WindowTest, SleepEndsNotBeforeItsDeadline)
{
    for (int64_t ahead : {-1000000, 0, 300, 3000}) {
        const int64_t deadline = GetMicrosecondCount(0) + ahead;
        SleepUntilMicrosecondCount(deadline);
        EXPECT_GE(GetMicrosecondCount(0), deadline) << ahead;
    }
}

TEST_F(WindowTest, FlipShowsTheBackBuffer)
{
    EXPECT_EQ(SetScreenMode(640, 480, 16, -1), 0);
    EXPECT_EQ(SetDrawTarget(DrawTargetBack), 0);
    EXPECT_EQ(ClearScreen(), 0);
    EXPECT_EQ(FlipScreen(), 0);
    EXPECT_EQ(FlipScreen(), 0);
}

// SDL's dummy display has no GPU: on its own the game scales the picture into
// the window's own surface, and SHMUP_PRESENT chooses otherwise; the log says
// which, and a value it does not know.
TEST_F(WindowTest, PictureShownAsAskedAndTheLogSaysHow)
{
    const struct {
        const char* asked;
        const char* logged;
    } cases[] = {
        {"", "Screen: the window's own surface, as the renderer would draw in software"},
        {"surface", "Screen: the window's own surface, as SHMUP_PRESENT asks"},
        {"renderer", "Screen: the renderer (software), as SHMUP_PRESENT asks"},
        {"sideways", "SHMUP_PRESENT=sideways is neither surface nor renderer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        ASSERT_EQ(EndLibrary(), 0);
        std::filesystem::remove("AppLog.txt");
        setenv("SHMUP_PRESENT", c.asked, 1);
        ASSERT_EQ(InitLibrary(), 0) << AppLogText();
        EXPECT_NE(AppLogText().find(c.logged), std::string::npos) << AppLogText();
        EXPECT_EQ(DrawBox(10, 10, 100, 100, MakeColor(255, 0, 0), 1), 0);
        EXPECT_EQ(FlipScreen(), 0);
    }
    unsetenv("SHMUP_PRESENT");
}
