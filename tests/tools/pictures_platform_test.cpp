// The generated pictures through the game's own loader and drawing: every
// painted pixel shows, every black one is skipped.
#include "assets/picture_list.h"
#include "assets/pictures.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(AssetPackOnPlatform, EveryPictureLoadsAndDrawsExactlyItsPaintedPixels)
{
    // A scratch working folder whose bmp/ is the generated pack's.
    std::string pattern = (fs::temp_directory_path() / "shmup-assets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path folder = pattern, oldFolder = fs::current_path();
    fs::create_directory_symlink(fs::path(SHMUP_ASSET_DIR) / "bmp", folder / "bmp");
    fs::current_path(folder);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    SelectHeadlessBackend(true);
    ASSERT_EQ(InitLibrary(), 0);

    int expectedHandle = -1;
    for (const PictureEntry& pic : PictureList()) {
        SCOPED_TRACE(pic.name);
        // The game's own path form, loaded in its order.
        int handle = LoadGraphFile(("bmp\\" + pic.name + ".bmp").c_str());
        ASSERT_GE(handle, 0);
        if (expectedHandle >= 0) {
            EXPECT_EQ(handle, expectedHandle + 1);
        }
        expectedHandle = handle;

        ClearScreen();
        DrawGraph(0, 0, handle, 1);
        Canvas painted = PaintPicture(pic);
        const uint16_t* screen = BackBufferPixels();
        int mismatches = 0;
        for (int y = 0; y < std::min(pic.height, ScreenHeight); ++y)
            for (int x = 0; x < std::min(pic.width, ScreenWidth); ++x) {
                bool shown = screen[y * ScreenWidth + x] != 0;
                if (shown == IsTransparent(GetPixel(painted, x, y)))
                    ++mismatches;
            }
        EXPECT_EQ(mismatches, 0);
    }
    EndLibrary();
    fs::current_path(oldFolder);
    fs::remove_all(folder);
}
