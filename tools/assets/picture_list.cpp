#include "assets/picture_list.h"

#include "common/asset_files.h"

#include <cstdio>

namespace {

struct StemSize {
    const char* stem;
    int width, height;
};

// The size of every picture of a run, by the run's stem. Pictures drawn
// stretched into a fixed rectangle take its width and full height; those drawn
// at their own size fit where the screens place them: the HUD digits (27 px
// advance) are drawn at y -7 with the figure low enough to show, the ranking
// digits have a 30 px advance on rows 60 px apart, sco_0 stands at x 1 before
// the score digits at x 87 and sco_1 at x 300 before the high score at x 444,
// tit_1 in the dark gap of layout 1 (y 212..276), stfo_3 on its lower white
// band, the life icons at y 454 and 103 px apart, gover at (191, 200)-(449,
// 243) and ran at (171, 50)-(467, 97).
const StemSize stemSizes[] = {
    {"F_", 27, 32},          {"R", 30, 40},          {"HR", 30, 40},
    {"R1st", 120, 40},       {"R2nd", 120, 40},      {"R3rd", 120, 40},
    {"R4th", 120, 40},       {"R5th", 120, 40},      {"HR1st", 120, 40},
    {"HR2nd", 120, 40},      {"HR3rd", 120, 40},     {"HR4th", 120, 40},
    {"HR5th", 120, 40},      {"sco_0", 84, 24},      {"sco_1", 142, 24},
    {"tit_0", 540, 96},      {"tit_1", 592, 64},     {"stfo_0", 362, 48},
    {"stfo_1", 217, 48},     {"stfo_2", 301, 26},    {"stfo_3", 360, 100},
    {"shi", 48, 24},         {"s1_logo", 191, 52},   {"s2_logo", 191, 52},
    {"s3_logo", 179, 44},    {"warn", 213, 44},      {"warn2", 135, 22},
    {"mscplt", 300, 40},     {"gover", 258, 43},     {"ran", 296, 47},
    {"stageclear", 256, 38}, {"complete", 426, 48},  {"IT_opt", 98, 34},
    {"IT_shi", 76, 34},      {"IT_3000", 90, 26},    {"G_pow", 146, 40},
    {"sele_logo", 400, 56},  {"WEX_LOGO", 160, 28},  {"NUP_LOGO", 160, 28},
    {"clearbonus", 256, 34}, {"100", 100, 100},      {"shi001", 100, 100},
    {"50", 50, 50},          {"45", 45, 45},         {"32", 32, 32},
    {"Laser", 24, 12},       {"24", 24, 24},         {"180", 180, 180},
    {"150", 150, 150},       {"130", 130, 130},      {"80", 80, 80},
    {"70", 70, 70},          {"65", 65, 65},         {"60", 60, 60},
    {"55", 55, 55},          {"BOM", 64, 64},        {"B30", 30, 30},
    {"stage1_0", 640, 480},  {"stage2_0", 640, 480}, {"stage3_0", 640, 480},
    {"stage1_1", 640, 480},  {"stage2_1", 640, 480}, {"stage3_1", 640, 480},
};

// A stem without a size gives 0 x 0, which the pack's tests catch.
StemSize SizeOf(const char* stem)
{
    for (const StemSize& size : stemSizes)
        if (std::string_view(size.stem) == stem)
            return size;
    return {stem, 0, 0};
}

std::vector<PictureEntry> BuildList()
{
    std::vector<PictureEntry> list;
    for (const PictureRun& run : pictureRuns) {
        const StemSize size = SizeOf(run.stem);
        for (int k = 1; k <= run.count; ++k) {
            char name[32];
            switch (run.naming) {
            case PictureSingle:
                list.push_back({run.stem, "", 0, size.width, size.height});
                break;
            case PictureNumbered:
                std::snprintf(name, sizeof name, "%s_%03d", run.stem, k);
                list.push_back({name, run.stem, k, size.width, size.height});
                break;
            case PictureDigits:
                std::snprintf(name, sizeof name, "%s%d", run.stem, k - 1);
                list.push_back({name, run.stem, k - 1, size.width, size.height});
                break;
            }
        }
    }
    return list;
}

} // namespace

const std::vector<PictureEntry>& PictureList()
{
    static const std::vector<PictureEntry> list = BuildList();
    return list;
}

const PictureEntry* FindPicture(std::string_view name)
{
    for (const PictureEntry& pic : PictureList())
        if (pic.name == name)
            return &pic;
    return nullptr;
}
