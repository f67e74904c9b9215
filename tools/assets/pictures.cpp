/*
 * Paints each listed picture by asking the painters in turn, writes the pictures as BMP files, and
 * lays all of them out on one labelled contact sheet. The sheet is built in two passes over
 * PictureList with the same Layout steps. The measuring pass works on a canvas that has only a
 * width and finds the height. The second pass fills and paints a real canvas of that height. Both
 * passes must make identical placing decisions, so measureOnly only skips drawing.
 */
#include "assets/pictures.h"

#include "assets/file_bytes.h"
#include "assets/font.h"
#include "assets/image_files.h"
#include "assets/pictures_paint.h"

#include <algorithm>
#include <filesystem>
#include <string>

Canvas PaintPicture(const PictureEntry& pic)
{
    using Painter = Canvas (*)(const PictureEntry&);
    const Painter painters[] = {PaintTextPicture, PaintPlayerPicture, PaintEnemyPicture,
                                PaintBossPicture, PaintEffectPicture, PaintBackgroundPicture};
    // The first painter that returns a non-empty canvas wins. Each painter returns an empty Canvas
    // for entries it does not handle, so this order decides any overlap.
    for (Painter paint : painters) {
        Canvas canvas = paint(pic);
        if (canvas.width > 0)
            return canvas;
    }
    // Every listed picture has a painter; this only guards the size.
    return MakeCanvas(pic.width, pic.height);
}

bool WritePictures(const std::string& outDir)
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::path(outDir) / "bmp";
    // create_directories reports no error when the folder already exists, so a rerun overwrites
    // the files.
    std::filesystem::create_directories(folder, error);
    if (error)
        return false;
    for (const PictureEntry& pic : PictureList())
        if (!WriteFileBytes((folder / (pic.name + ".bmp")).string(), EncodeBmp(PaintPicture(pic))))
            return false;
    return true;
}

namespace {

const Rgb sheetBack{24, 24, 40};
const Rgb cellBack{44, 44, 70};

struct Layout {
    Canvas sheet;
    int x = 8, y = 8, rowHeight = 0;
};

TextStyle LabelStyle()
{
    TextStyle style;
    style.sx = style.sy = 2;
    style.top = {255, 255, 255};
    style.bottom = {200, 200, 120};
    style.outline = false;
    return style;
}

void NewRow(Layout& layout)
{
    layout.x = 8;
    layout.y += layout.rowHeight + 6;
    layout.rowHeight = 0;
}

// Places one picture (on a lighter cell so its bounds show), wrapping rows.
void Place(Layout& layout, const Canvas& picture, int w, int h, bool measureOnly)
{
    // A new row starts when the picture plus the 8 px margin passes the right edge. An empty row
    // is exempt, otherwise a picture wider than the sheet would leave an empty row above itself.
    if (layout.x + w + 8 > layout.sheet.width && layout.x > 8)
        NewRow(layout);
    if (!measureOnly) {
        FillRect(layout.sheet, layout.x, layout.y, layout.x + w, layout.y + h, cellBack);
        BlitScaled(layout.sheet, picture, layout.x, layout.y, w, h);
    }
    layout.x += w + 4;
    layout.rowHeight = std::max(layout.rowHeight, h);
}

void Label(Layout& layout, const std::string& text, bool measureOnly)
{
    TextStyle style = LabelStyle();
    if (!measureOnly)
        DrawText(layout.sheet, text, layout.x, layout.y, style);
    // Seven font pixels tall, the height of one glyph in this style.
    layout.rowHeight = std::max(layout.rowHeight, 7 * style.sy);
    NewRow(layout);
}

// Lays the whole sheet out; with measureOnly nothing is painted, only the
// height found.
int LayOut(Layout& layout, bool measureOnly)
{
    // No group is named #, so the first picture always starts a group and gets its label.
    std::string group = "#";
    for (const PictureEntry& pic : PictureList()) {
        // Pictures 640 px wide are the background layers; they are placed at half size, 320 x 240,
        // and grouped together.
        bool layer = pic.width == 640;
        std::string thisGroup = layer ? "BACKGROUND LAYERS" : pic.set.empty() ? "" : pic.set;
        if (pic.set == "R" || pic.set == "HR" || pic.set == "F_")
            thisGroup = "DIGITS F R HR";
        if (thisGroup != group) {
            if (layout.x > 8 || layout.rowHeight > 0)
                NewRow(layout);
            Label(layout, thisGroup.empty() ? "SINGLE PICTURES" : "SET " + thisGroup, measureOnly);
            group = thisGroup;
        }
        Canvas picture = measureOnly ? Canvas{} : PaintPicture(pic);
        if (layer)
            Place(layout, picture, pic.width / 2, pic.height / 2, measureOnly);
        else
            Place(layout, picture, pic.width, pic.height, measureOnly);
    }
    NewRow(layout);
    return layout.y + 8;
}

} // namespace

Canvas MakeContactSheet()
{
    const int width = 1600;
    Layout measure;
    measure.sheet.width = width;
    int height = LayOut(measure, true);
    Layout layout;
    layout.sheet = MakeCanvas(width, height);
    FillRect(layout.sheet, 0, 0, width, height, sheetBack);
    LayOut(layout, false);
    return layout.sheet;
}
