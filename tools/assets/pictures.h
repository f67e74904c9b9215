// The stand-in pictures: painting each one of the game's list and writing the
// bmp/ folder, plus a contact sheet that shows them all at a glance.
#pragma once

#include "assets/canvas.h"
#include "assets/picture_list.h"

#include <string>

// The picture of that entry, at the entry's size.
Canvas PaintPicture(const PictureEntry& pic);
// Writes outDir/bmp/<name>.bmp for every picture; false on the first failure.
bool WritePictures(const std::string& outDir);
// Every set and single picture laid out on one sheet, labelled.
Canvas MakeContactSheet();
