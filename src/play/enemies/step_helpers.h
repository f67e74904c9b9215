// Pieces of a frame that many enemy types share: the picture step and the
// removal once an enemy has left the area it flies in.
#pragma once

#include <limits>

struct Enemy;

// phase counts the frames a picture is shown; once it passes lastTick the next
// picture comes, and after lastFrame the first again.
void AdvancePicture(Enemy& enemy, int lastTick, int lastFrame);

// An enemy is removed once its centre lies beyond one of these lines: left of
// left, right of right, above top or below bottom. An open side never removes.
struct Bounds {
    int left = std::numeric_limits<int>::min();
    int right = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::min();
    int bottom = std::numeric_limits<int>::max();
};

// Frees the slot when the enemy lies outside its bounds. The caller's step goes
// on all the same, and the enemy is still drawn and tested in this frame.
void FreeWhenOutside(Enemy& enemy, const Bounds& bounds);
