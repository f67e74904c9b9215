// Every picture the game loads, in its load order (the game's own list of
// picture runs), with the size the game's drawing needs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PictureEntry {
    std::string name; // file stem in bmp/: "100_001", "F_0", "HR3", "sco_0", ...
    std::string set;  // its run's stem ("100", "BOM", "F_", "R", "HR"); empty for a single picture
    int number = 0;   // from 1 in a numbered set; the digit in a digit font; 0 for a single
    int width = 0;
    int height = 0;
};

const std::vector<PictureEntry>& PictureList();
// nullptr when the game loads no picture of that name.
const PictureEntry* FindPicture(std::string_view name);
