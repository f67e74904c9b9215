// The ink's lane loops sixteen pixels at a time for processors with AVX2, and
// thirty-two with AVX-512 (BW). The lane helpers are made here for the wide
// lanes, always inlined into these loops; the warning about passing wide
// vectors without AVX is moot.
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

__attribute__((target("avx2,avx512f,avx512bw"))) int BlendFillWidest(const Ink& ink, uint16_t* dst,
                                                                     int n, uint16_t color)
{
    return BlendFillGroups<WidestLanes>(ink, dst, n, color);
}

__attribute__((target("avx2,avx512f,avx512bw"))) int
PutInkedWidest(const Ink& ink, uint16_t* dst, const uint16_t* src, int n, bool transparent)
{
    return PutInkedGroups<WidestLanes>(ink, dst, src, n, transparent);
}
