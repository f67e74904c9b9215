/*
 * Checks that the back buffer, a 640 by 480 array of RGB565 pixels, is saved to a file in the
 * format its name asks for and reads back through SDL with each probe pixel's colour intact. Every
 * test starts the library with InitLibrary first; a failed write makes SaveBackBuffer return
 * false.
 */
#include "platform_fixture.h"

#include "platform/internal.h"

#include <SDL.h>
#include <SDL_image.h>

using BackBufferFileTest = PlatformTest;

namespace {

// A pixel written as RGB565 and the 8-bit colour expected back. For 0x8410, red is 16 of 31,
// giving 16<<3|16>>2 = 132, and green is 32 of 63, giving 32<<2|32>>4 = 130.
struct Probe {
    int x, y;
    uint16_t pixel;
    uint8_t r, g, b;
};

// Corners, so that a picture stored upside down or mirrored shows.
const Probe probes[] = {
    {0, 0, 0xF800, 255, 0, 0},         {639, 0, 0x07E0, 0, 255, 0},
    {0, 479, 0x001F, 0, 0, 255},       {639, 479, 0xFFFF, 255, 255, 255},
    {320, 240, 0x8410, 132, 130, 132}, {1, 0, 0x0000, 0, 0, 0},
};

void PaintProbes()
{
    for (const Probe& p : probes) {
        backBuffer[p.y * ScreenWidth + p.x] = p.pixel;
    }
}

// Frees the loaded surface itself, so callers pass it and never free it. Converting to RGB24 puts
// every format in r,g,b byte order, and rows are stepped by pitch in case they are padded.
void CheckPicture(SDL_Surface* loaded, const char* what)
{
    ASSERT_NE(loaded, nullptr) << what << ": " << SDL_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->w, 640) << what;
    EXPECT_EQ(rgb->h, 480) << what;
    for (const Probe& p : probes) {
        const uint8_t* at = static_cast<const uint8_t*>(rgb->pixels) + p.y * rgb->pitch + p.x * 3;
        EXPECT_EQ(at[0], p.r) << what << " at " << p.x << "," << p.y;
        EXPECT_EQ(at[1], p.g) << what << " at " << p.x << "," << p.y;
        EXPECT_EQ(at[2], p.b) << what << " at " << p.x << "," << p.y;
    }
    SDL_FreeSurface(rgb);
}

} // namespace

TEST_F(BackBufferFileTest, BmpIs24BitAndReadsBackTheSame)
{
    ASSERT_EQ(InitLibrary(), 0);
    EXPECT_EQ(BackBufferPixels(), backBuffer);
    PaintProbes();
    ASSERT_TRUE(SaveBackBuffer("shot.bmp"));
    SDL_Surface* loaded = SDL_LoadBMP("shot.bmp");
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    EXPECT_EQ(loaded->format->BitsPerPixel, 24);
    // A 54-byte header plus 3 bytes a pixel. Rows of 1920 bytes are already a multiple of 4, so
    // BMP adds no row padding.
    EXPECT_EQ(std::filesystem::file_size("shot.bmp"), 54u + 640 * 480 * 3);
    CheckPicture(loaded, "bmp");
}

TEST_F(BackBufferFileTest, PngByItsNameReadsBackTheSame)
{
    ASSERT_EQ(InitLibrary(), 0);
    PaintProbes();
    for (const char* name : {"shot.png", "SHOT.PNG"}) {
        ASSERT_TRUE(SaveBackBuffer(name)) << name;
        std::ifstream in(name, std::ios::binary);
        char magic[4] = {};
        in.read(magic, 4);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << name;
        CheckPicture(IMG_Load(name), name);
    }
}

TEST_F(BackBufferFileTest, UnwritablePlaceIsReported)
{
    ASSERT_EQ(InitLibrary(), 0);
    EXPECT_FALSE(SaveBackBuffer("no/such/folder/shot.bmp"));
    EXPECT_FALSE(SaveBackBuffer("no/such/folder/shot.png"));
}
