// The ink's lane loops sixteen pixels at a time, for processors with AVX2.
// The lane helpers are made here for the wide lanes, always inlined into the
// AVX2 loops; the warning about passing wide vectors without AVX is moot.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "platform/raster_ink.h"

__attribute__((target("avx2"))) int BlendFillWide(const Ink& ink, uint16_t* dst, int n,
                                                  uint16_t color)
{
    return BlendFillGroups<WideLanes>(ink, dst, n, color);
}

__attribute__((target("avx2"))) int PutInkedWide(const Ink& ink, uint16_t* dst, const uint16_t* src,
                                                 int n, bool transparent)
{
    return PutInkedGroups<WideLanes>(ink, dst, src, n, transparent);
}
