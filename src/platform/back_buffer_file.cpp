// Reading the back buffer and saving it as a picture (tests and the headless
// runner's screenshots).
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// RGB565 to 8 bits a channel, top bits repeated into the low ones so that
// full white stays 255.
void ToRgb24(std::vector<uint8_t>& rgb)
{
    // Three bytes per pixel, red first, in the back buffer's row order.
    rgb.resize(ScreenWidth * ScreenHeight * 3);
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
        unsigned p = backBuffer[i];
        // Red is the top five bits, green the middle six, blue the low five.
        unsigned r = p >> 11;
        unsigned g = (p >> 5) & 0x3F;
        unsigned b = p & 0x1F;
        // Example: red 31 gives 31<<3 = 248 or 31>>2 = 7, which is 255; red 0 stays 0.
        rgb[i * 3] = static_cast<uint8_t>(r << 3 | r >> 2);
        rgb[i * 3 + 1] = static_cast<uint8_t>(g << 2 | g >> 4);
        rgb[i * 3 + 2] = static_cast<uint8_t>(b << 3 | b >> 2);
    }
}

// Writes value little-endian, lowest byte first: 54 in four bytes becomes 54, 0, 0, 0.
void PutLe(uint8_t* at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

bool SaveBmp(const char* fileName, const std::vector<uint8_t>& rgb)
{
    constexpr uint32_t rowBytes = ScreenWidth * 3; // already a multiple of 4
    constexpr uint32_t pixelBytes = rowBytes * ScreenHeight;
    // A 14-byte file header and a 40-byte info header; the fields left zero include compression,
    // meaning uncompressed.
    uint8_t header[54] = {'B', 'M'};
    PutLe(header + 2, 54 + pixelBytes, 4);
    PutLe(header + 10, 54, 4);
    PutLe(header + 14, 40, 4);
    PutLe(header + 18, ScreenWidth, 4);
    PutLe(header + 22, ScreenHeight, 4); // positive: rows stored bottom up
    PutLe(header + 26, 1, 2);
    // One plane, 24 bits per pixel.
    PutLe(header + 28, 24, 2);
    PutLe(header + 34, pixelBytes, 4);
    PutLe(header + 38, 2835, 4); // 72 dpi
    PutLe(header + 42, 2835, 4);
    FILE* f = std::fopen(fileName, "wb");
    if (!f) {
        return false;
    }
    bool ok = std::fwrite(header, sizeof header, 1, f) == 1;
    std::vector<uint8_t> row(rowBytes);
    // The last screen row is written first to match the bottom-up order; writing stops at the
    // first failed row.
    for (int y = ScreenHeight - 1; ok && y >= 0; --y) {
        const uint8_t* src = &rgb[y * rowBytes];
        for (int x = 0; x < ScreenWidth; ++x) { // BMP keeps blue first
            row[x * 3] = src[x * 3 + 2];
            row[x * 3 + 1] = src[x * 3 + 1];
            row[x * 3 + 2] = src[x * 3];
        }
        ok = std::fwrite(row.data(), rowBytes, 1, f) == 1;
    }
    // A failed close counts as failure too.
    return std::fclose(f) == 0 && ok;
}

bool SavePng(const char* fileName, std::vector<uint8_t>& rgb)
{
    // The surface uses rgb's memory without copying, so rgb must outlive it; it is freed before
    // returning.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        rgb.data(), ScreenWidth, ScreenHeight, 24, ScreenWidth * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        return false;
    }
    bool ok = IMG_SavePNG(surface, fileName) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool EndsWithPng(const char* name)
{
    size_t n = std::strlen(name);
    // The check ignores case; any other name is saved as BMP.
    return n >= 4 && SDL_strcasecmp(name + n - 4, ".png") == 0;
}

} // namespace

const uint16_t* BackBufferPixels()
{
    return backBuffer;
}

bool SaveBackBuffer(const char* fileName)
{
    // A null name fails before any conversion.
    if (!fileName) {
        return false;
    }
    std::vector<uint8_t> rgb;
    ToRgb24(rgb);
    return EndsWithPng(fileName) ? SavePng(fileName, rgb) : SaveBmp(fileName, rgb);
}
