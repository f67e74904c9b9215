// A fixture for drawing tests: the drawing layer started on its own, a
// scratch working folder for BMP files and "AppLog.txt", and helpers to build
// small pictures from rows of letters.
#pragma once

#include "platform/internal.h"
#include "platform/platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// Letters of the picture rows; '.' is black (transparent).
inline uint16_t LetterColor(char c)
{
    switch (c) {
    case 'R':
        return 0xF800;
    case 'G':
        return 0x07E0;
    case 'B':
        return 0x001F;
    case 'W':
        return 0xFFFF;
    case 'Y':
        return 0xFFE0;
    case 'C':
        return 0x07FF;
    case 'M':
        return 0xF81F;
    case 'g':
        return 0x8410;
    default:
        return 0;
    }
}

class DrawFixture : public ::testing::Test {
  protected:
    std::filesystem::path oldDir;
    std::filesystem::path dir;

    void SetUp() override
    {
        oldDir = std::filesystem::current_path();
        dir = std::filesystem::temp_directory_path() /
              ("shmup_draw_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "bmp");
        std::filesystem::current_path(dir);
        ASSERT_TRUE(InitDrawing());
    }

    void TearDown() override
    {
        EndDrawing();
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
    }

    static uint16_t At(int x, int y) { return backBuffer[y * ScreenWidth + x]; }

    static int CountNonZero()
    {
        int n = 0;
        for (uint16_t p : backBuffer) {
            n += p != 0;
        }
        return n;
    }

    static std::vector<uint16_t> Screen()
    {
        return std::vector<uint16_t>(backBuffer, backBuffer + ScreenWidth * ScreenHeight);
    }

    // Writes a 24-bit BMP of the rows (8-bit RGB from the RGB565 letter
    // colours, low bits filled so conversion back is exact) and loads it.
    int LoadRows(const std::vector<std::string>& rows, const char* name = "bmp\\pic.bmp")
    {
        int h = int(rows.size());
        int w = int(rows[0].size());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint16_t c = LetterColor(rows[y][x]);
                uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
                p[0] = uint8_t((c >> 11) << 3 | (c >> 11) >> 2);
                p[1] = uint8_t(((c >> 5) & 63) << 2 | ((c >> 5) & 63) >> 4);
                p[2] = uint8_t((c & 31) << 3 | (c & 31) >> 2);
            }
        }
        std::string path = HostPath(name);
        EXPECT_EQ(SDL_SaveBMP(s, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(s);
        return LoadGraphFile(name);
    }

    static std::string ReadAppLog()
    {
        std::ifstream f("AppLog.txt");
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
};
