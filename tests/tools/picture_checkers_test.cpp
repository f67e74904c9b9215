// The stand-in pictures fade by colour and shape, never by a one-pixel
// checkerboard: the game draws explosions up to seven times their size, where
// such a pattern shows as coarse checkers that look like broken pixels.
#include "assets/canvas.h"
#include "assets/picture_list.h"
#include "assets/pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An opaque pixel whose four side neighbours are transparent and whose four
// corner neighbours are opaque (outside the picture is transparent).
bool IsCheckerCell(const Canvas& c, int x, int y)
{
    auto opaque = [&](int dx, int dy) { return !IsTransparent(GetPixel(c, x + dx, y + dy)); };
    return opaque(0, 0) && !opaque(-1, 0) && !opaque(1, 0) && !opaque(0, -1) && !opaque(0, 1) &&
           opaque(-1, -1) && opaque(1, -1) && opaque(-1, 1) && opaque(1, 1);
}

struct CheckerCount {
    int opaque = 0;
    int cells = 0;
};

CheckerCount CountCheckerCells(const Canvas& c)
{
    CheckerCount count;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            count.opaque += !IsTransparent(GetPixel(c, x, y));
            count.cells += IsCheckerCell(c, x, y);
        }
    return count;
}

// '#' an opaque pixel, anything else transparent.
Canvas FromRows(const std::vector<std::string>& rows)
{
    Canvas c = MakeCanvas(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (rows[y][x] == '#')
                PutPixel(c, x, y, {200, 100, 50});
    return c;
}

} // namespace

TEST(PictureCheckers, CountsOnlyTheCellsOfAOnePixelCheckerboard)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int opaque, cells;
    };
    const Case cases[] = {
        {"solid", {"###", "###", "###"}, 9, 0},
        // Only the inner cells have all four corners; the border's reach outside.
        {"checkerboard", {"#.#.#", ".#.#.", "#.#.#", ".#.#.", "#.#.#"}, 13, 5},
        {"lone dot", {"...", ".#.", "..."}, 1, 0},
        {"a side neighbour", {"#.#", "##.", "#.#"}, 6, 0},
        {"a corner missing", {"#.#", ".#.", "#.."}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckerCount count = CountCheckerCells(FromRows(c.rows));
        EXPECT_EQ(count.opaque, c.opaque);
        EXPECT_EQ(count.cells, c.cells);
    }
}

// Any picture of 24 x 24 or more may be drawn scaled: at most 5% of its opaque
// pixels may be checkerboard cells.
TEST(PictureCheckers, NoLargerStandInPictureFadesByACheckerboard)
{
    std::string offenders;
    int checked = 0;
    for (const PictureEntry& pic : PictureList()) {
        if (pic.width < 24 || pic.height < 24)
            continue;
        CheckerCount count = CountCheckerCells(PaintPicture(pic));
        ++checked;
        if (count.cells * 20 > count.opaque)
            offenders += " " + pic.name + " (" + std::to_string(count.cells) + " of " +
                         std::to_string(count.opaque) + ")";
    }
    EXPECT_GT(checked, 500); // the explosions, the puffs and the rest of the pack
    EXPECT_EQ(offenders, "") << "pictures with over 5% of checkerboard cells";
}
