// The picture side of the stand-in asset pack: the generator's list against
// the game's load list, and the written pictures against what the game needs.
#include "assets/image_files.h"
#include "assets/picture_list.h"
#include "assets/pictures.h"
#include "common/asset_handles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Numbered sets in load order with their counts, and where the single
// pictures fall between them.
struct LoadRun {
    const char* first;
    const char* last;
    int count;
};

const LoadRun loadOrder[] = {
    {"F_0", "F_9", 10},          {"R0", "R9", 10},
    {"HR0", "HR9", 10},          {"R1st", "clearbonus", 37},
    {"100_001", "100_114", 114}, {"shi001", "shi001", 1},
    {"50_001", "50_003", 3},     {"45_001", "45_038", 38},
    {"32_001", "32_019", 19},    {"Laser", "Laser", 1},
    {"24_001", "24_004", 4},     {"180_001", "180_054", 54},
    {"150_001", "150_062", 62},  {"130_001", "130_030", 30},
    {"80_001", "80_053", 53},    {"70_001", "70_013", 13},
    {"65_001", "65_021", 21},    {"60_001", "60_036", 36},
    {"55_001", "55_005", 5},     {"BOM_001", "BOM_064", 64},
    {"B30_001", "B30_015", 15},  {"stage1_0", "stage3_1", 6},
};

const char* singlesInOrder[] = {
    "R1st",   "R2nd",      "R3rd",     "R4th",       "R5th",      "HR1st",   "HR2nd",  "HR3rd",
    "HR4th",  "HR5th",     "sco_0",    "sco_1",      "tit_0",     "tit_1",   "stfo_0", "stfo_1",
    "stfo_2", "stfo_3",    "shi",      "s1_logo",    "s2_logo",   "s3_logo", "warn",   "warn2",
    "mscplt", "gover",     "ran",      "stageclear", "complete",  "IT_opt",  "IT_shi", "IT_3000",
    "G_pow",  "sele_logo", "WEX_LOGO", "NUP_LOGO",   "clearbonus"};

// Pictures stretched into a fixed rectangle: its width and full height (a
// caption's height is twice its half height at spawn).
struct FixedSize {
    const char* name;
    int width, height;
};
const FixedSize fixedSizes[] = {
    {"s1_logo", 191, 52}, {"s2_logo", 191, 52},    {"s3_logo", 179, 44},   {"warn2", 135, 22},
    {"warn", 213, 44},    {"IT_opt", 98, 34},      {"IT_shi", 76, 34},     {"IT_3000", 90, 26},
    {"G_pow", 146, 40},   {"stageclear", 256, 38}, {"complete", 426, 48},  {"clearbonus", 256, 34},
    {"tit_0", 540, 96},   {"stfo_0", 362, 48},     {"stfo_1", 217, 48},    {"stfo_2", 301, 26},
    {"gover", 258, 43},   {"ran", 296, 47},        {"F_0", 27, 32},        {"R5", 30, 40},
    {"HR9", 30, 40},      {"stage2_0", 640, 480},  {"stage3_1", 640, 480},
};

int SetSize(const std::string& set)
{
    if (set == "BOM")
        return 64;
    if (set == "B30")
        return 30;
    return std::atoi(set.c_str());
}

std::string AssetDir()
{
    return SHMUP_ASSET_DIR;
}

SDL_Surface* LoadPicture(const std::string& name)
{
    std::string path = AssetDir() + "/bmp/" + name + ".bmp";
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded)
        return nullptr;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    return rgb;
}

struct PixelStats {
    int visible = 0, total = 0;
    int zeroIn565 = 0; // non-black pixels that RGB565 would turn transparent
    int minVisibleRow = 1 << 30;
    double luminance = 0; // mean over visible pixels
};

PixelStats Stats(SDL_Surface* s)
{
    PixelStats st;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(row[x], s->format, &r, &g, &b);
            ++st.total;
            if (r == 0 && g == 0 && b == 0)
                continue;
            ++st.visible;
            if ((r >> 3) == 0 && (g >> 2) == 0 && (b >> 3) == 0)
                ++st.zeroIn565;
            st.minVisibleRow = std::min(st.minVisibleRow, y);
            st.luminance += 0.3 * r + 0.59 * g + 0.11 * b;
        }
    }
    if (st.visible)
        st.luminance /= st.visible;
    return st;
}

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(PictureList, HoldsTheGamesPicturesInLoadOrder)
{
    const std::vector<PictureEntry>& list = PictureList();
    ASSERT_EQ(list.size(), 606u);
    size_t at = 0;
    for (const LoadRun& run : loadOrder) {
        SCOPED_TRACE(run.first);
        ASSERT_LE(at + run.count, list.size());
        EXPECT_EQ(list[at].name, run.first);
        EXPECT_EQ(list[at + run.count - 1].name, run.last);
        at += run.count;
    }
    EXPECT_EQ(at, list.size());
    // Singles in their table's order, right after the ranking digits.
    for (size_t i = 0; i < std::size(singlesInOrder); ++i)
        EXPECT_EQ(list[30 + i].name, singlesInOrder[i]);
    const char* layers[] = {"stage1_0", "stage2_0", "stage3_0", "stage1_1", "stage2_1", "stage3_1"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list[600 + i].name, layers[i]);
    // Numbered sets count up from 001 without a gap; every name is unique.
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_TRUE(names.insert(list[i].name).second) << list[i].name;
        bool numbered = !list[i].set.empty() && list[i].set != "F_" && list[i].set != "R" &&
                        list[i].set != "HR";
        if (numbered && list[i].number > 1) {
            EXPECT_EQ(list[i - 1].number, list[i].number - 1) << list[i].name;
        }
    }
    EXPECT_EQ(FindPicture("100_088")->number, 88);
    EXPECT_EQ(FindPicture("stage4_0"), nullptr);
}

// Each set as long as the game's handle table for it.
TEST(PictureList, SetsMatchTheGamesHandleTables)
{
    std::map<std::string, size_t> counts;
    for (const PictureEntry& pic : PictureList())
        ++counts[pic.set];
    EXPECT_EQ(counts["F_"], std::size(digitFont));
    EXPECT_EQ(counts["R"] + counts["HR"], std::size(rankDigits));
    const std::pair<const char*, size_t> sets[] = {
        {"100", std::size(sprites100)}, {"50", std::size(sprites50)},
        {"45", std::size(sprites45)},   {"32", std::size(sprites32)},
        {"24", std::size(sprites24)},   {"180", std::size(sprites180)},
        {"150", std::size(sprites150)}, {"130", std::size(sprites130)},
        {"80", std::size(sprites80)},   {"70", std::size(sprites70)},
        {"65", std::size(sprites65)},   {"60", std::size(sprites60)},
        {"55", std::size(sprites55)},   {"BOM", std::size(explosionFrames)},
        {"B30", std::size(burstFrames)}};
    for (const auto& [set, size] : sets)
        EXPECT_EQ(counts[set], size) << set;
    // Singles: the ten rank labels, the 27 others, the barrier, the laser
    // point and the six layers.
    EXPECT_EQ(counts[""],
              std::size(rankLabels) + 27 + 2 + std::size(farLayers) + std::size(nearLayers));
}

TEST(PictureList, SizesFitHowTheGameDrawsThem)
{
    for (const PictureEntry& pic : PictureList()) {
        bool numbered = !pic.set.empty() && pic.set != "F_" && pic.set != "R" && pic.set != "HR";
        if (numbered) {
            EXPECT_EQ(pic.width, SetSize(pic.set)) << pic.name;
            EXPECT_EQ(pic.height, SetSize(pic.set)) << pic.name;
        }
    }
    for (const FixedSize& f : fixedSizes) {
        const PictureEntry* pic = FindPicture(f.name);
        ASSERT_NE(pic, nullptr) << f.name;
        EXPECT_EQ(pic->width, f.width) << f.name;
        EXPECT_EQ(pic->height, f.height) << f.name;
    }
    // Placed at their own size: the title pieces of layout 1 stay on screen,
    // the HUD panels end before the digits, the life icon fits its 103 px.
    const PictureEntry* tit1 = FindPicture("tit_1");
    EXPECT_LE(23 + tit1->width, 640);
    EXPECT_LE(212 + tit1->height, 280); // between the two white bands
    const PictureEntry* stfo3 = FindPicture("stfo_3");
    EXPECT_LE(140 + stfo3->width, 615);
    EXPECT_LE(313 + stfo3->height, 445);
    EXPECT_LE(1 + FindPicture("sco_0")->width, 87);
    EXPECT_LE(300 + FindPicture("sco_1")->width, 444);
    EXPECT_LE(FindPicture("shi")->width, 103);
    EXPECT_LE(454 + FindPicture("shi")->height, 480);
}

// The pack written by the build holds exactly the game's files.
TEST(AssetPack, HoldsExactlyTheFilesTheGameLoads)
{
    std::set<std::string> expected;
    for (const PictureEntry& pic : PictureList())
        expected.insert("bmp/" + pic.name + ".bmp");
    char name[32];
    for (int n = 1; n <= SoundEffectCount; ++n) {
        std::snprintf(name, sizeof name, "snd/se%02d.wav", n);
        expected.insert(name);
    }
    expected.insert("snd/ala.wav");
    for (const char* tune : {"QX00", "QX01", "QX02", "QX03", "QX04", "QX05", "QX07", "QX08"}) {
        expected.insert(std::string("mp3/") + tune + ".mp3");
        expected.insert(std::string("mid/") + tune + "STD.mid");
    }
    ASSERT_EQ(expected.size(), 606u + 22 + 8 + 8);
    std::set<std::string> found;
    for (const char* folder : {"bmp", "snd", "mp3", "mid"})
        for (const auto& entry : fs::directory_iterator(fs::path(AssetDir()) / folder))
            found.insert(std::string(folder) + "/" + entry.path().filename().string());
    EXPECT_EQ(found, expected);
}

TEST(AssetPack, EveryPictureLoadsAtItsSizeAndStaysVisibleInRgb565)
{
    for (const PictureEntry& pic : PictureList()) {
        SCOPED_TRACE(pic.name);
        SDL_Surface* s = LoadPicture(pic.name);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        EXPECT_EQ(s->w, pic.width);
        EXPECT_EQ(s->h, pic.height);
        PixelStats st = Stats(s);
        EXPECT_EQ(st.zeroIn565, 0);
        EXPECT_GT(st.visible, 0);
        EXPECT_LT(st.visible, st.total); // some transparent black around it
        SDL_FreeSurface(s);
    }
}

TEST(AssetPack, DigitsAndLayersFitWhereTheGameDrawsThem)
{
    for (int d = 0; d <= 9; ++d) {
        std::string digit = std::to_string(d);
        // The HUD draws at y -7: the figure must lie below row 7 to show.
        SDL_Surface* hud = LoadPicture("F_" + digit);
        ASSERT_NE(hud, nullptr);
        EXPECT_GE(Stats(hud).minVisibleRow, 8) << d;
        SDL_FreeSurface(hud);
        // The lit ranking digits are brighter than the plain ones.
        SDL_Surface* plain = LoadPicture("R" + digit);
        SDL_Surface* lit = LoadPicture("HR" + digit);
        ASSERT_TRUE(plain && lit);
        EXPECT_GT(Stats(lit).luminance, Stats(plain).luminance + 40) << d;
        SDL_FreeSurface(plain);
        SDL_FreeSurface(lit);
    }
    for (const char* label : {"1st", "2nd", "3rd", "4th", "5th"}) {
        SDL_Surface* plain = LoadPicture(std::string("R") + label);
        SDL_Surface* lit = LoadPicture(std::string("HR") + label);
        ASSERT_TRUE(plain && lit);
        EXPECT_GT(Stats(lit).luminance, Stats(plain).luminance + 40) << label;
        SDL_FreeSurface(plain);
        SDL_FreeSurface(lit);
    }
    for (int stage = 1; stage <= 3; ++stage) {
        // Far layer: a star field, mostly black. Near layer: scenery with
        // black between so the far layer shows through.
        std::string n = std::to_string(stage);
        SDL_Surface* far = LoadPicture("stage" + n + "_0");
        SDL_Surface* near = LoadPicture("stage" + n + "_1");
        ASSERT_TRUE(far && near);
        PixelStats f = Stats(far), s = Stats(near);
        EXPECT_LT(f.visible, f.total / 50) << stage;
        EXPECT_GT(s.visible, s.total / 10) << stage;
        EXPECT_LT(s.visible, s.total / 2) << stage;
        SDL_FreeSurface(far);
        SDL_FreeSurface(near);
    }
}

// The AssetIdentity suite synthesizes everything again: slow, so the sanitizer
// build leaves it out.
TEST(AssetIdentity, TwoGeneratorRunsGiveTheSameBytes)
{
    fs::path again = fs::path(SHMUP_BINARY_DIR) / "assets-second-run";
    fs::remove_all(again);
    std::string command = std::string(SHMUP_BINARY_DIR) + "/shmup-assets --out " + again.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Walks the fresh run: the build's pack also holds what playing in it
    // leaves behind ("score.dat", "AppLog.txt").
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(again)) {
        if (!entry.is_regular_file())
            continue;
        fs::path twin = fs::path(AssetDir()) / fs::relative(entry.path(), again);
        EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(twin)) << twin;
        ++compared;
    }
    EXPECT_EQ(compared, 606 + 22 + 8 + 8);
    fs::remove_all(again);
}

TEST(ImageFiles, PngAndBmpKeepEveryPixel)
{
    Canvas c = MakeCanvas(3, 2);
    PutPixel(c, 0, 0, {255, 0, 0});
    PutPixel(c, 2, 1, {10, 200, 30});
    PutPixel(c, 1, 1, {1, 1, 1}); // too dark for RGB565: raised to stay visible
    EXPECT_EQ(GetPixel(c, 1, 1).r, 8);
    for (bool png : {false, true}) {
        SCOPED_TRACE(png ? "png" : "bmp");
        std::vector<uint8_t> bytes = png ? EncodePng(c) : EncodeBmp(c);
        SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), bytes.size()), 1);
        ASSERT_NE(loaded, nullptr) << SDL_GetError();
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(s->w, 3);
        ASSERT_EQ(s->h, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                           y * s->pitch)[x];
                Uint8 r, g, b;
                SDL_GetRGB(v, s->format, &r, &g, &b);
                Rgb want = GetPixel(c, x, y);
                EXPECT_EQ(r, want.r);
                EXPECT_EQ(g, want.g);
                EXPECT_EQ(b, want.b);
            }
        SDL_FreeSurface(s);
    }
}
