/*
 * Zeroes every pixel of the back buffer and returns 0.
 */
#include "platform/internal.h"
#include "platform/platform.h"

#include <cstring>

int ClearScreen()
{
    std::memset(backBuffer, 0, sizeof backBuffer);
    return 0;
}
