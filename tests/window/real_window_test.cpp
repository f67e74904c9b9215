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
#include "shell/game_main.h"
#include "shell/test_files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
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
                out = -1;
                if (shown.scaled == Scaled::WholeSteps) {
                    const int scale = shown.pictureWidth / ScreenWidth;
                    const size_t i = size_t(y / scale) * ScreenWidth + size_t(x / scale);
                    out = steady[i] ? pixels[i] : -1;
                    continue;
                }
                const int margin = shown.scaled == Scaled::Smooth ? 1 : 0;
                bool known = true;
                std::set<uint16_t> colours;
                for (const auto& row : sharp.Down(y)) {
                    for (const auto& column : sharp.Across(x)) {
                        for (int v = row.index - margin; v <= row.index + margin; ++v) {
                            for (int u = column.index - margin; u <= column.index + margin; ++u) {
                                const size_t i =
                                    size_t(std::clamp(v, 0, ScreenHeight - 1)) * ScreenWidth +
                                    size_t(std::clamp(u, 0, ScreenWidth - 1));
                                known = known && steady[i];
                                colours.insert(pixels[i]);
                            }
                        }
                    }
                }
                if (known && shown.scaled == Scaled::Sharp) {
                    out = Cut(sharp.At(pixels.data(), x, y));
                } else if (known && colours.size() == 1) {
                    out = *colours.begin();
                }
            }
        }
        for (const int32_t p : look.pixels) {
            look.checked += p >= 0;
        }
        return look;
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

// Waits until the screen shows the look, up to `seconds`; the mismatches of
// the last screenshot taken.
int WaitForLook(XServer& x, const ScreenLook& look, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int wrong;
    while ((wrong = Mismatches(look, x.Grab())) != 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return wrong;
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

pid_t StartGame(const fs::path& folder, const std::string& display, const char* present)
{
    pid_t game = fork();
    if (game == 0) {
        if (chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        setenv("DISPLAY", display.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1); // the instance lock, away from a real game
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_VIDEODRIVER"); // the tests' own setting: this one wants the X server
        unsetenv("WAYLAND_DISPLAY");
        setenv("SHMUP_PRESENT", present, 1);
        execl(SHMUP_GAME_EXE, SHMUP_GAME_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    return game;
}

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

    XServer x;
    std::string reason;
    if (!x.Start(shown.width, shown.height, reason)) {
        GTEST_SKIP() << "No X server: " << reason;
    }
    pid_t game = StartGame(played.path, x.Name(), GetParam().asked);
    ASSERT_GT(game, 0);
    struct StopGame {
        pid_t& pid;
        ~StopGame() { windowtest::Stop(pid); }
    } stopGame{game};

    // Loading the whole pack takes a while, longest under the sanitizers.
    ASSERT_EQ(WaitForLook(x, title, 60), 0) << "the title never showed; the game's log:\n"
                                            << testfiles::ReadFile(played.path / "AppLog.txt");
    EXPECT_NE(Mismatches(shipSelect, x.Grab()), 0) << "the looks cannot tell the scenes apart";
    // A tap: down and up again well within one frame.
    x.Tap("z");
    ASSERT_EQ(WaitForLook(x, shipSelect, 20), 0) << "the ship select never showed";

    x.Tap("Escape");
    int status = windowtest::WaitForExit(game, 20);
    ASSERT_NE(status, -1) << "Escape did not end the game";
    game = -1;
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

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
}

// 1280 x 1024: twice the size with bars above and below. 1366 x 768, a common
// laptop's screen: 1.6 times, the screen's height, bars at the sides.
constexpr Shown twice{1280, 1024, 0, 32, 1280, 960, Scaled::WholeSteps};
constexpr Shown sharp{1366, 768, 171, 0, 1024, 768, Scaled::Sharp};
constexpr Shown smooth{1366, 768, 171, 0, 1024, 768, Scaled::Smooth};

INSTANTIATE_TEST_SUITE_P(
    Presentations, RealWindow,
    ::testing::Values(Presentation{"chosen_by_the_game", "", "the window's own surface", twice},
                      Presentation{"renderer_as_asked", "renderer", "the renderer", twice},
                      Presentation{"chosen_by_the_game_sharp", "", "the window's own surface",
                                   sharp},
                      Presentation{"renderer_as_asked_sharp", "renderer", "the renderer", smooth}),
    [](const ::testing::TestParamInfo<Presentation>& info) { return info.param.name; });

} // namespace
