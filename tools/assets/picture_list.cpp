#include "assets/picture_list.h"

#include <cstdio>

namespace {

struct SingleSize {
    const char* name;
    int width, height;
};

// Pictures drawn stretched into a fixed rectangle take its width and full
// height; those drawn at their own size fit where the screens place them.
const SingleSize singles[] = {
    {"R1st", 120, 40},       {"R2nd", 120, 40},     {"R3rd", 120, 40},
    {"R4th", 120, 40},       {"R5th", 120, 40},     {"HR1st", 120, 40},
    {"HR2nd", 120, 40},      {"HR3rd", 120, 40},    {"HR4th", 120, 40},
    {"HR5th", 120, 40},      {"sco_0", 84, 24},  // at x 1, before the score digits at x 87
    {"sco_1", 142, 24},                          // at x 300, before the high score at x 444
    {"tit_0", 540, 96},      {"tit_1", 592, 64}, // tit_1 in the dark gap of layout 1, y 212..276
    {"stfo_0", 362, 48},     {"stfo_1", 217, 48},   {"stfo_2", 301, 26},
    {"stfo_3", 360, 100}, // on the lower white band of layout 1
    {"shi", 48, 24},      // life icons at y 454, 103 px apart
    {"s1_logo", 191, 52},    {"s2_logo", 191, 52},  {"s3_logo", 179, 44},
    {"warn", 213, 44},       {"warn2", 135, 22},    {"mscplt", 300, 40},
    {"gover", 258, 43}, // (191, 200)-(449, 243)
    {"ran", 296, 47},   // (171, 50)-(467, 97)
    {"stageclear", 256, 38}, {"complete", 426, 48}, {"IT_opt", 98, 34},
    {"IT_shi", 76, 34},      {"IT_3000", 90, 26},   {"G_pow", 146, 40},
    {"sele_logo", 400, 56},  {"WEX_LOGO", 160, 28}, {"NUP_LOGO", 160, 28},
    {"clearbonus", 256, 34},
};

struct SetSize {
    const char* prefix;
    int count;
    int size;
};

// Numbered sets in load order, each split where a single picture loads.
const SetSize setsBeforeBarrier[] = {{"100", 114, 100}};
const SetSize setsBeforeLaser[] = {{"50", 3, 50}, {"45", 38, 45}, {"32", 19, 32}};
const SetSize setsAfterLaser[] = {
    {"24", 4, 24},  {"180", 54, 180}, {"150", 62, 150}, {"130", 30, 130},
    {"80", 53, 80}, {"70", 13, 70},   {"65", 21, 65},   {"60", 36, 60},
    {"55", 5, 55},  {"BOM", 64, 64},  {"B30", 15, 30},
};

void AddSet(std::vector<PictureEntry>& list, const SetSize& set)
{
    for (int k = 1; k <= set.count; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "%s_%03d", set.prefix, k);
        list.push_back({name, set.prefix, k, set.size, set.size});
    }
}

void AddDigits(std::vector<PictureEntry>& list, const char* prefix, const char* separator,
               int width, int height)
{
    for (int d = 0; d <= 9; ++d)
        list.push_back(
            {std::string(prefix) + separator + std::to_string(d), prefix, d, width, height});
}

std::vector<PictureEntry> BuildList()
{
    std::vector<PictureEntry> list;
    // HUD digits: 27 px advance, drawn at y -7 with the figure low enough to show.
    AddDigits(list, "F", "_", 27, 32);
    // Ranking digits: 30 px advance, rows 60 px apart.
    AddDigits(list, "R", "", 30, 40);
    AddDigits(list, "HR", "", 30, 40);
    for (const SingleSize& s : singles)
        list.push_back({s.name, "", 0, s.width, s.height});
    for (const SetSize& s : setsBeforeBarrier)
        AddSet(list, s);
    list.push_back({"shi001", "", 0, 100, 100});
    for (const SetSize& s : setsBeforeLaser)
        AddSet(list, s);
    list.push_back({"Laser", "", 0, 24, 12});
    for (const SetSize& s : setsAfterLaser)
        AddSet(list, s);
    for (const char* layer :
         {"stage1_0", "stage2_0", "stage3_0", "stage1_1", "stage2_1", "stage3_1"})
        list.push_back({layer, "", 0, 640, 480});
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
