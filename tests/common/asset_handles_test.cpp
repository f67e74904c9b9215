#include "common/asset_handles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

std::vector<int> EveryHandle()
{
    std::vector<int> handles;
    for (size_t r = 0; r < std::size(pictureRuns); ++r)
        for (int k = 0; k < pictureRuns[r].count; ++k)
            handles.push_back(pictureRunHandles[r][k]);
    handles.insert(handles.end(), soundEffects.begin(), soundEffects.end());
    handles.push_back(alarmSound);
    handles.insert(handles.end(), musicTracks.begin(), musicTracks.end());
    return handles;
}

// Read as the test program starts, before any test can load or set a handle.
const std::vector<int> handlesAtStart = EveryHandle();

} // namespace

// Handle 0 is the first picture loaded: a set left at 0 would draw it.
TEST(AssetHandles, EveryHandleStartsAsAFailedLoad)
{
    ASSERT_EQ(handlesAtStart.size(), 606u + 21 + 1 + 8);
    for (size_t i = 0; i < handlesAtStart.size(); ++i)
        EXPECT_EQ(handlesAtStart[i], -1) << "handle " << i;
}
