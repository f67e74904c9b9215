// Loaded into the game by scripts/measure-inactive.sh (LD_PRELOAD): attaches
// a virtual game controller when the game starts its controller support, as
// a gamepad plugged in would be, so that what an open pad costs can be
// measured on a machine without one.
#include "virtual_pad.h"

#include <dlfcn.h>

extern "C" int SDL_InitSubSystem(Uint32 flags)
{
    static auto real = reinterpret_cast<int (*)(Uint32)>(dlsym(RTLD_NEXT, "SDL_InitSubSystem"));
    static bool attached = false;
    const int result = real(flags);
    if (result == 0 && (flags & SDL_INIT_GAMECONTROLLER) != 0 && !attached) {
        const SDL_VirtualJoystickDesc pad = VirtualGameController("virtual pad");
        attached = SDL_JoystickAttachVirtualEx(&pad) >= 0;
    }
    return result;
}
