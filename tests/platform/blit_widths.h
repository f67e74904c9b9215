// Suites run once for every width the rasterizer's loops work at.
#pragma once

#include "platform/raster.h"

#include <gtest/gtest.h>

#include <string>

// Narrows the rasterizer to the parameter's width, skipping where the
// processor lacks it; the widest again afterwards.
class BlitWidthTest : public ::testing::TestWithParam<BlitWidth> {
  protected:
    void SetUp() override
    {
        if (!ProcessorHas(GetParam())) {
            GTEST_SKIP() << "the processor lacks these instructions";
        }
        AllowWideBlits(GetParam());
    }

    void TearDown() override { AllowWideBlits(BlitWidth::Avx512); }
};

inline std::string BlitWidthName(const ::testing::TestParamInfo<BlitWidth>& info)
{
    switch (info.param) {
    case BlitWidth::One:
        return "One";
    case BlitWidth::Avx2:
        return "Avx2";
    case BlitWidth::Avx512:
        return "Avx512";
    }
    return "?";
}

#define INSTANTIATE_FOR_EVERY_BLIT_WIDTH(suite)                                                    \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Widths, suite, ::testing::Values(BlitWidth::One, BlitWidth::Avx2, BlitWidth::Avx512),      \
        BlitWidthName)
