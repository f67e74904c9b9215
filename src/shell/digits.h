#pragma once

// Draws length characters of decimal text with digit font 0 (HUD, 27 px
// advance), 1 (ranking, 30 px) or 2 (lit ranking, 30 px); other fonts nothing.
void DrawDigits(int x, int y, const char* text, int length, int font);
