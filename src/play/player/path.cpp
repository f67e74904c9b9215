// Where the ship has been: the trail the form-A options of the first ship
// follow, pushed only while the ship is steered, and the recent past that the
// form-B options keep their formation to, pushed every frame.
#include "play/player/player.h"

#include <cstddef>

namespace {

// The newest point goes into entry 0 and then everything moves one place
// down, so entries 0 and 1 both hold it and the oldest falls out.
template <std::size_t N> void PushPoint(PointXY (&points)[N])
{
    points[0] = {player.x, player.y};
    for (std::size_t i = N - 1; i > 0; i--)
        points[i] = points[i - 1];
}

} // namespace

void PushPlayerTrail()
{
    PushPoint(playerTrail);
}

void RecordPlayerPath()
{
    if (PadDownBits(PadUp | PadDown | PadLeft | PadRight))
        PushPlayerTrail();
    PushPoint(playerPast);
}
