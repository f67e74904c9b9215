// Digits, ranking labels, HUD panels, captions, title and ship-select words.
#include "assets/font.h"
#include "assets/pictures_paint.h"

#include <string>

namespace {

// Builds a style from three colours only; the other TextStyle fields, the scale among them, stay
// default-constructed, so painters that need a size copy a palette and set sx and sy on the copy.
TextStyle Palette(Rgb top, Rgb bottom, Rgb edge)
{
    TextStyle style;
    style.top = top;
    style.bottom = bottom;
    style.edge = edge;
    return style;
}

const TextStyle gold = Palette({255, 250, 190}, {255, 130, 20}, {110, 30, 8});
const TextStyle cyan = Palette({210, 255, 255}, {40, 130, 255}, {10, 24, 90});
const TextStyle warning = Palette({255, 230, 210}, {255, 40, 30}, {90, 8, 8});
const TextStyle green = Palette({225, 255, 200}, {40, 200, 60}, {10, 60, 20});
const TextStyle violet = Palette({250, 220, 255}, {170, 80, 255}, {50, 16, 90});
// Plain and lit ranking: the lit one is clearly brighter.
const TextStyle rankPlain = Palette({150, 170, 210}, {70, 90, 150}, {20, 24, 60});
const TextStyle rankLit = Palette({255, 255, 235}, {255, 215, 50}, {150, 60, 10});
// Words on the white band of title layout 1: dark letters, light edge.
const TextStyle onWhite = Palette({20, 40, 130}, {70, 20, 130}, {150, 170, 235});

// One caption picture, matched by exact picture name; style points at one of the palettes above.
struct Words {
    const char* name;
    const char* text;
    const TextStyle* style;
    Rgb band; // thin lines above and below; black for none
};

// Searched in order by PaintTextPicture, and only after its special names, so the first entry
// whose name matches wins.
const Words words[] = {
    {"tit_0", "SHMUP", &gold, {0, 0, 0}},
    {"stfo_0", "PRESS ANY BUTTON", &cyan, {0, 0, 0}},
    {"stfo_1", "TO START", &cyan, {0, 0, 0}},
    {"stfo_2", "X SHOT  A FORM", &green, {0, 0, 0}},
    {"stfo_3", "PRESS ANY BUTTON\nX SHOT   A FORM\nZ C ROLL OR SPECIAL", &onWhite, {0, 0, 0}},
    {"s1_logo", "STAGE 1", &cyan, {40, 120, 255}},
    {"s2_logo", "STAGE 2", &cyan, {40, 120, 255}},
    {"s3_logo", "STAGE 3", &cyan, {40, 120, 255}},
    {"warn", "WARNING", &warning, {255, 40, 30}},
    {"warn2", "BEHIND!", &warning, {0, 0, 0}},
    {"mscplt", "MISSION COMPLETE", &gold, {0, 0, 0}},
    {"gover", "GAME OVER", &warning, {0, 0, 0}},
    {"ran", "RANKING", &gold, {255, 150, 30}},
    {"stageclear", "STAGE CLEAR", &green, {0, 0, 0}},
    {"complete", "COMPLETE", &gold, {255, 150, 30}},
    {"IT_opt", "OPTION", &cyan, {0, 0, 0}},
    {"IT_shi", "1UP", &green, {0, 0, 0}},
    {"IT_3000", "3000", &gold, {0, 0, 0}},
    {"G_pow", "POWER UP", &warning, {0, 0, 0}},
    {"sele_logo", "SELECT YOUR SHIP", &violet, {150, 80, 255}},
    {"WEX_LOGO", "HUNTER", &cyan, {0, 0, 0}},
    {"NUP_LOGO", "LANCER", &warning, {0, 0, 0}},
    {"clearbonus", "CLEAR BONUS 10000", &gold, {0, 0, 0}},
};

// Kept in step with rankNames in PaintTextPicture: index 0 pairs R1st with 1ST, index 4 pairs R5th
// with 5TH.
const char* rankWords[] = {"1ST", "2ND", "3RD", "4TH", "5TH"};

// A non-transparent band adds two-pixel lines along the top and bottom and insets the text box 3
// pixels at each end: a 32-pixel-high picture fits its text into rows 3 to 28.
Canvas PaintWords(const PictureEntry& pic, const Words& w)
{
    Canvas canvas = MakeCanvas(pic.width, pic.height);
    int inset = 0;
    if (!IsTransparent(w.band)) {
        FillRect(canvas, 0, 0, pic.width, 2, w.band);
        FillRect(canvas, 0, pic.height - 2, pic.width, pic.height, w.band);
        inset = 3;
    }
    DrawTextFitted(canvas, w.text, 0, inset, pic.width, pic.height - 2 * inset, *w.style);
    return canvas;
}

// Speed streaks on both sides of a title word.
void DrawStreaks(Canvas& canvas, int textLeft, int textRight)
{
    // Four colours cycle over the eight streaks, so streaks i and i + 4 share a colour.
    const Rgb colours[] = {{255, 200, 60}, {255, 120, 30}, {60, 160, 255}, {120, 220, 255}};
    for (int i = 0; i < 8; ++i) {
        // Eight rows spread evenly and kept off both edges: for a 63-pixel canvas y runs 7, 14,
        // ..., 56.
        int y = canvas.height * (i + 1) / 9;
        // Lengths range from 30 to 119 pixels in no visible order: i = 0, 1, 2, 3 give 30, 67,
        // 104, 51.
        int len = 30 + (i * 37) % 90;
        Rgb c = colours[i % 4];
        FillRect(canvas, textLeft - 12 - len, y, textLeft - 12, y + 3, c);
        FillRect(canvas, textRight + 12, y, textRight + 12 + len, y + 3, c);
    }
}

Canvas PaintTitle(const PictureEntry& pic)
{
    Canvas canvas = MakeCanvas(pic.width, pic.height);
    TextStyle probe = gold;
    // Scale chosen so the word, counted as 7*s + 2 pixels tall, fits the height: a 40-pixel
    // picture gets s = 5 and a 37-pixel word drawn from y = 1.
    int s = (pic.height - 2) / 7;
    probe.sx = probe.sy = s;
    // The word is measured first so the streaks can be placed around it, and the streaks are
    // painted before it so the letters cover them.
    int width = TextWidth("SHMUP", probe);
    int left = (pic.width - width) / 2;
    DrawStreaks(canvas, left, left + width);
    DrawText(canvas, "SHMUP", left, (pic.height - (7 * s + 2)) / 2, probe);
    return canvas;
}

Canvas PaintDigit(const PictureEntry& pic)
{
    Canvas canvas = MakeCanvas(pic.width, pic.height);
    // A one-character string holding the digit; number 0 to 9 gives '0' to '9'.
    char text[2] = {static_cast<char>('0' + pic.number), 0};
    if (pic.set == "F_") {
        // Drawn at y -7: the figure sits in rows 8..30, on screen y 1..23.
        TextStyle style = Palette({255, 255, 255}, {255, 220, 60}, {120, 60, 10});
        style.sx = 4;
        style.sy = 3;
        // Centred horizontally at 4 wide by 3 high.
        DrawText(canvas, text, (pic.width - TextWidth(text, style)) / 2, 8, style);
    } else {
        // The ranking sets: HR digits take the lit style, R digits the plain one, both at scale 4
        // by 4 from row 5.
        TextStyle style = pic.set == "HR" ? rankLit : rankPlain;
        style.sx = 4;
        style.sy = 4;
        DrawText(canvas, text, (pic.width - TextWidth(text, style)) / 2, 5, style);
    }
    return canvas;
}

Canvas PaintHudPanel(const PictureEntry& pic, const char* label)
{
    Canvas canvas = MakeCanvas(pic.width, pic.height);
    // Shaded background first, then a one-pixel frame on all four sides, then the label inside a
    // 3-pixel margin, and last the four corner pixels are erased.
    FillRectShaded(canvas, 0, 0, pic.width, pic.height, {20, 36, 90}, {10, 14, 40});
    Rgb frame{70, 140, 255};
    FillRect(canvas, 0, 0, pic.width, 1, frame);
    FillRect(canvas, 0, pic.height - 1, pic.width, pic.height, frame);
    FillRect(canvas, 0, 0, 1, pic.height, frame);
    FillRect(canvas, pic.width - 1, 0, pic.width, pic.height, frame);
    DrawTextFitted(canvas, label, 3, 3, pic.width - 6, pic.height - 6, cyan);
    // Rounded corners.
    for (int x : {0, pic.width - 1})
        for (int y : {0, pic.height - 1})
            ErasePixel(canvas, x, y);
    return canvas;
}

Canvas PaintLifeIcon(const PictureEntry& pic)
{
    // The ship is drawn at full scale with morph 1, centred in a 100 by 100 scratch canvas, then
    // cut and shrunk.
    Canvas big = MakeCanvas(100, 100);
    ShipLook look;
    look.morph = 1;
    DrawPlayerShip(big, 50, 50, 1.0f, look);
    Canvas canvas = MakeCanvas(pic.width, pic.height);
    // The ship's middle band, halved.
    Canvas band = MakeCanvas(100, 50);
    // Copies rows 25 to 74 of the scratch canvas into the 100-wide band, stored row by row.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            band.pixels[y * 100 + x] = GetPixel(big, x, y + 25);
    BlitScaled(canvas, band, 0, 0, pic.width, pic.height);
    return canvas;
}

} // namespace

// Chooses a painter by picture set first, then by name; any set other than F_, R and HR, and any
// name matched nowhere, yields an empty Canvas.
Canvas PaintTextPicture(const PictureEntry& pic)
{
    if (pic.set == "F_" || pic.set == "R" || pic.set == "HR")
        return PaintDigit(pic);
    if (!pic.set.empty())
        return Canvas{};
    // "HR1st" is the lit twin of "R1st".
    const bool lit = pic.name.size() == 5 && pic.name.rfind("HR", 0) == 0;
    const std::string stem = lit ? pic.name.substr(1) : pic.name;
    const char* rankNames[] = {"R1st", "R2nd", "R3rd", "R4th", "R5th"};
    for (int i = 0; i < 5; ++i)
        if (stem == rankNames[i]) {
            Canvas canvas = MakeCanvas(pic.width, pic.height);
            DrawTextFitted(canvas, rankWords[i], 0, 0, pic.width, pic.height,
                           lit ? rankLit : rankPlain);
            return canvas;
        }
    if (pic.name == "tit_0" || pic.name == "tit_1")
        return PaintTitle(pic);
    if (pic.name == "sco_0")
        return PaintHudPanel(pic, "SCORE");
    if (pic.name == "sco_1")
        return PaintHudPanel(pic, "HI SCORE");
    if (pic.name == "shi")
        return PaintLifeIcon(pic);
    for (const Words& w : words)
        if (pic.name == w.name)
            return PaintWords(pic, w);
    return Canvas{};
}
