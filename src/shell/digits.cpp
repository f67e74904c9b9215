#include "shell/digits.h"

#include "common/asset_handles.h"
#include "platform/platform.h"

namespace {

struct DigitFont {
    const int* pictures; // ten pictures, digit 0 first
    int advance;
};

const DigitFont digitFonts[] = {
    {digitFont.data(), 27},
    {rankDigits.data(), 30},
    {rankDigits.data() + DigitsPerFont, 30},
};

} // namespace

void DrawDigits(int x, int y, const char* text, int length, int font)
{
    if (font < 0 || font >= 3) {
        return;
    }
    const DigitFont& f = digitFonts[font];
    for (int i = 0; i < length && text[i] != '\0'; i++) {
        const int d = text[i] - '0';
        // A minus sign (a damaged score file) has no picture: its place stays empty.
        if (d < 0 || d > 9) {
            continue;
        }
        DrawGraph(x + f.advance * i, y, f.pictures[d], 1);
    }
}
