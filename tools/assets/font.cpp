/*
 * Draws text in a built-in 5 by 7 block font and scales each set cell into an sx by sy rectangle.
 * DrawText moves a pen along each character by five cells plus the style's gap; it can paint an
 * edge pass under the fill, and it shades each pixel row from the top colour to the bottom colour.
 * TextWidth computes the same advance so callers can centre lines. DrawTextFitted splits text on
 * newlines, picks the largest whole scale that fits a box, and centres each line inside it.
 */
#include "assets/font.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Rows run from top to bottom, and DrawText reads only the first five characters of each.
struct Glyph {
    char ch;
    const char* rows[7];
};

// Each row five columns, '#' set.
const Glyph glyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'/', {"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'$', {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
};

// A linear search of the table; lowercase letters and any other character not listed return null,
// and DrawText leaves such a cell blank.
const Glyph* FindGlyph(char ch)
{
    for (const Glyph& g : glyphs)
        if (g.ch == ch)
            return &g;
    return nullptr;
}

// Splits on '\n' only. A trailing newline yields a final empty line and empty text yields one
// empty line, so the result always has at least one entry.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

} // namespace

int TextWidth(std::string_view line, const TextStyle& style)
{
    if (line.empty())
        return 0;
    // Every character takes 5 columns plus the gap, and the last gap is dropped: three characters
    // with gap 1 at sx = 2 give (3 * 6 - 1) * 2 = 34 pixels, plus 2 when outlined, one edge pixel
    // on each side.
    int cells = static_cast<int>(line.size()) * (5 + style.gap) - style.gap;
    return cells * style.sx + (style.outline ? 2 : 0);
}

void DrawText(Canvas& canvas, std::string_view line, int x, int y, const TextStyle& style)
{
    const int inset = style.outline ? 1 : 0;
    const int height = 7 * style.sy;
    // Edge first, one pixel around every block, then the fill over it.
    for (int pass = style.outline ? 0 : 1; pass < 2; ++pass) {
        // The pen restarts at x on each pass so the edge and fill line up. The outline inset
        // shifts the glyphs one pixel right and down, so the edge begins at (x, y).
        int penX = x + inset;
        for (char ch : line) {
            const Glyph* g = FindGlyph(ch);
            for (int row = 0; g && row < 7; ++row)
                for (int col = 0; col < 5; ++col) {
                    if (g->rows[row][col] != '#')
                        continue;
                    int bx = penX + col * style.sx, by = y + inset + row * style.sy;
                    if (pass == 0) {
                        FillRect(canvas, bx - 1, by - 1, bx + style.sx + 1, by + style.sy + 1,
                                 style.edge);
                        continue;
                    }
                    for (int py = 0; py < style.sy; ++py) {
                        // t runs over the whole 7 * sy text height rather than each block, so all
                        // characters share one gradient: with sy = 2 the 14 rows get t = 0, 1/13,
                        // ..., 1.
                        float t =
                            height > 1 ? static_cast<float>(row * style.sy + py) / (height - 1) : 0;
                        FillRect(canvas, bx, by + py, bx + style.sx, by + py + 1,
                                 Mix(style.top, style.bottom, t));
                    }
                }
            // The pen advances even for characters without a glyph, which matches the width
            // TextWidth reports.
            penX += (5 + style.gap) * style.sx;
        }
    }
}

void DrawTextFitted(Canvas& canvas, std::string_view text, int x, int y, int w, int h,
                    TextStyle style)
{
    std::vector<std::string_view> lines = SplitLines(text);
    size_t longest = 0;
    for (std::string_view line : lines)
        longest = std::max(longest, line.size());
    const int n = static_cast<int>(lines.size());
    const int edge = style.outline ? 2 : 0;
    const int lineGap = 2;
    // Widest whole-pixel scale that fits, then the tallest for that width.
    int sx = 1;
    // Starts at 1 and grows while the next scale still fits, so a box too small even for scale 1
    // is still drawn at scale 1. TextWidth depends only on length, so the 'M' fill only sets the
    // character count of the longest line.
    while (true) {
        TextStyle probe = style;
        probe.sx = sx + 1;
        int width = TextWidth(std::string(longest, 'M'), probe);
        int height = n * (7 * (sx + 1) + edge) + (n - 1) * lineGap * (sx + 1);
        if (width > w || height > h)
            break;
        ++sx;
    }
    int sy = sx;
    // sy may grow up to twice sx while the lines still fit in h, which gives taller letters; the
    // gap between lines stays scaled by sx.
    while (sy + 1 <= 2 * sx && n * (7 * (sy + 1) + edge) + (n - 1) * lineGap * sx <= h)
        ++sy;
    style.sx = sx;
    style.sy = sy;
    int lineHeight = 7 * sy + edge;
    int total = n * lineHeight + (n - 1) * lineGap * sx;
    // Centres the block vertically and each line horizontally. Integer halving puts an odd
    // leftover pixel below or to the right, and a block taller than h starts above y.
    int top = y + (h - total) / 2;
    for (int i = 0; i < n; ++i) {
        int width = TextWidth(lines[i], style);
        DrawText(canvas, lines[i], x + (w - width) / 2, top + i * (lineHeight + lineGap * sx),
                 style);
    }
}
