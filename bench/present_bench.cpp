// The back buffer scaled into a window's 32-bit pixels, as the window's own
// surface takes it on common desktops (and at 640 x 480, the renderer's
// texture), at each width the rasterizer's loops work at: by whole steps, and
// sharp where no whole step comes near.
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/raster.h"
#include "platform/raster_present.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

void ScaleScreenInto(benchmark::State& state, int width, int height, BlitWidth blitWidth)
{
    if (!ProcessorHas(blitWidth)) {
        state.SkipWithError("the processor lacks these instructions");
        return;
    }
    AllowWideBlits(blitWidth);
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
        backBuffer[i] = uint16_t(i * 2654435761u >> 16);
    }
    const int pitch = width * 4;
    std::vector<uint8_t> target(size_t(pitch) * size_t(height));
    const Placement placement = PlaceScreen(width, height);
    const PixelLayout layout;
    for (auto _ : state) {
        ScaleScreen(backBuffer, target.data(), pitch, placement, layout);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    AllowWideBlits(BlitWidth::Avx512);
    state.SetBytesProcessed(int64_t(state.iterations()) * placement.width * placement.height * 4);
}

#define PRESENT_BENCHMARKS(name, width, height)                                                    \
    BENCHMARK_CAPTURE(ScaleScreenInto, name##_one, width, height, BlitWidth::One)                  \
        ->Unit(benchmark::kMicrosecond);                                                           \
    BENCHMARK_CAPTURE(ScaleScreenInto, name##_avx2, width, height, BlitWidth::Avx2)                \
        ->Unit(benchmark::kMicrosecond);                                                           \
    BENCHMARK_CAPTURE(ScaleScreenInto, name##_avx512, width, height, BlitWidth::Avx512)            \
        ->Unit(benchmark::kMicrosecond)

PRESENT_BENCHMARKS(texture_640x480, 640, 480);
PRESENT_BENCHMARKS(surface_1280x1024, 1280, 1024);
PRESENT_BENCHMARKS(surface_1920x1080, 1920, 1080);
PRESENT_BENCHMARKS(surface_2560x1440, 2560, 1440);
PRESENT_BENCHMARKS(surface_3840x2160, 3840, 2160);
PRESENT_BENCHMARKS(sharp_1366x768, 1366, 768);
PRESENT_BENCHMARKS(sharp_1600x900, 1600, 900);
PRESENT_BENCHMARKS(sharp_1920x1200, 1920, 1200);

} // namespace
