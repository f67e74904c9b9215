#include "assets/pictures.h"

#include "assets/font.h"
#include "assets/image_files.h"
#include "assets/pictures_paint.h"

#include <algorithm>
#include <filesystem>
#include <string>

Canvas PaintPicture(const PictureSpec& spec)
{
    using Painter = Canvas (*)(const PictureSpec&);
    const Painter painters[] = {PaintTextPicture, PaintPlayerPicture, PaintEnemyPicture,
                                PaintBossPicture, PaintEffectPicture, PaintBackgroundPicture};
    for (Painter paint : painters) {
        Canvas canvas = paint(spec);
        if (canvas.width > 0)
            return canvas;
    }
    // Every listed picture has a painter; this only guards the size.
    return MakeCanvas(spec.width, spec.height);
}

bool WritePictures(const std::string& outDir)
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::path(outDir) / "bmp";
    std::filesystem::create_directories(folder, error);
    if (error)
        return false;
    for (const PictureSpec& spec : PictureList())
        if (!WriteImageFile((folder / (spec.name + ".bmp")).string(),
                            EncodeBmp(PaintPicture(spec))))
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
    layout.rowHeight = std::max(layout.rowHeight, 7 * style.sy);
    NewRow(layout);
}

// Lays the whole sheet out; with measureOnly nothing is painted, only the
// height found.
int LayOut(Layout& layout, bool measureOnly)
{
    std::string group = "#";
    for (const PictureSpec& spec : PictureList()) {
        bool layer = spec.width == 640;
        std::string thisGroup = layer ? "BACKGROUND LAYERS" : spec.set.empty() ? "" : spec.set;
        if (spec.set == "R" || spec.set == "HR" || spec.set == "F")
            thisGroup = "DIGITS F R HR";
        if (thisGroup != group) {
            if (layout.x > 8 || layout.rowHeight > 0)
                NewRow(layout);
            Label(layout, thisGroup.empty() ? "SINGLE PICTURES" : "SET " + thisGroup, measureOnly);
            group = thisGroup;
        }
        Canvas picture = measureOnly ? Canvas{} : PaintPicture(spec);
        if (layer)
            Place(layout, picture, spec.width / 2, spec.height / 2, measureOnly);
        else
            Place(layout, picture, spec.width, spec.height, measureOnly);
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
