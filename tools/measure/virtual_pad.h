// A virtual game controller for SDL_JoystickAttachVirtualEx: the standard
// buttons and axes, which SDL maps as a game controller by itself.
#pragma once

#include <SDL.h>

inline SDL_VirtualJoystickDesc VirtualGameController(const char* name)
{
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = name;
    return pad;
}
