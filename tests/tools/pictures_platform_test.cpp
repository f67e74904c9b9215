// The generated pictures through the game's own start-up loading and drawing:
// the game loads exactly the generator's pictures in the generator's order,
// every painted pixel shows, every black one is skipped.
#include "assets/picture_list.h"
#include "assets/pictures.h"
#include "common/asset_handles.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/load_assets.h"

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

    // Handles count up from 0 in load order, so the game's n-th picture has
    // handle n; the last one loaded must be the generator's last.
    LoadAssets();
    ASSERT_EQ(nearLayers[2], static_cast<int>(PictureList().size()) - 1);
    int handle = 0;
    for (const PictureEntry& pic : PictureList()) {
        SCOPED_TRACE(pic.name);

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
        ++handle;
    }
    EndLibrary();
    fs::current_path(oldFolder);
    fs::remove_all(folder);
}
