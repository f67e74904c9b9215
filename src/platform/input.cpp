// The keyboard and the first game controller, merged into the game's pad bits.
// Keys are tracked from the events the window pump sees (by scancode, so the
// keys sit in the same place on every layout); the controller is read from
// SDL's state, which the same pump refreshes.
//
// The game reads its keys once a frame, after the pump. A key pressed since the
// previous pump counts as down in this frame's readings even if it is up again
// by then, so a tap shorter than a frame (or a key sent by a tool) is not lost.
#include "platform/backend.h"
#include "platform/platform.h"

#include <SDL.h>

#include <cstdlib>

namespace {

// A stick must lean past about a third of its travel to count as a direction.
constexpr int StickDeadZone = 10000;

bool keyDown[SDL_NUM_SCANCODES];
bool pressedThisFrame[SDL_NUM_SCANCODES];
SDL_GameController* controller = nullptr;

struct KeyBit {
    SDL_Scancode key;
    int bit;
};

constexpr KeyBit keyBits[] = {
    {SDL_SCANCODE_DOWN, 0x1}, {SDL_SCANCODE_KP_2, 0x1},  {SDL_SCANCODE_LEFT, 0x2},
    {SDL_SCANCODE_KP_4, 0x2}, {SDL_SCANCODE_RIGHT, 0x4}, {SDL_SCANCODE_KP_6, 0x4},
    {SDL_SCANCODE_UP, 0x8},   {SDL_SCANCODE_KP_8, 0x8},  {SDL_SCANCODE_Z, 0x10},
    {SDL_SCANCODE_X, 0x20},   {SDL_SCANCODE_C, 0x40},    {SDL_SCANCODE_A, 0x80},
};

struct ButtonBit {
    SDL_GameControllerButton button;
    int bit;
};

// The first four buttons are the game's four; the rest go above them.
constexpr ButtonBit buttonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x1},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x2},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x4},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x8},
    {SDL_CONTROLLER_BUTTON_A, 0x10},
    {SDL_CONTROLLER_BUTTON_B, 0x20},
    {SDL_CONTROLLER_BUTTON_X, 0x40},
    {SDL_CONTROLLER_BUTTON_Y, 0x80},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x100},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x200},
    {SDL_CONTROLLER_BUTTON_BACK, 0x400},
    {SDL_CONTROLLER_BUTTON_START, 0x800},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x1000},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x2000},
};

void OpenFirstController()
{
    for (int i = 0; !controller && i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            controller = SDL_GameControllerOpen(i);
        }
    }
}

int ControllerBits()
{
    if (!controller) {
        return 0;
    }
    int bits = 0;
    for (const ButtonBit& b : buttonBits) {
        if (SDL_GameControllerGetButton(controller, b.button)) {
            bits |= b.bit;
        }
    }
    int x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    if (y > StickDeadZone) {
        bits |= 0x1;
    }
    if (x < -StickDeadZone) {
        bits |= 0x2;
    }
    if (x > StickDeadZone) {
        bits |= 0x4;
    }
    if (y < -StickDeadZone) {
        bits |= 0x8;
    }
    return bits;
}

bool KeyCounts(SDL_Scancode key)
{
    return keyDown[key] || pressedThisFrame[key];
}

} // namespace

void OpenInput()
{
    ReleaseAllKeys();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        OpenFirstController();
    }
}

void CloseInput()
{
    if (controller) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    ReleaseAllKeys();
}

// A joystick open makes SDL poll it, and wake its event wait, every
// millisecond, which an inactive game has no use for.
void HoldPad()
{
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
}

void ReleasePad()
{
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "1");
    SDL_JoystickUpdate();
}

void ReleaseAllKeys()
{
    for (bool& down : keyDown) {
        down = false;
    }
    BeginInputFrame();
}

void BeginInputFrame()
{
    for (bool& pressed : pressedThisFrame) {
        pressed = false;
    }
}

void HandleInputEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.keysym.scancode >= 0 && event.key.keysym.scancode < SDL_NUM_SCANCODES) {
            keyDown[event.key.keysym.scancode] = event.type == SDL_KEYDOWN;
            if (event.type == SDL_KEYDOWN) {
                pressedThisFrame[event.key.keysym.scancode] = true;
            }
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        OpenFirstController();
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) ==
                              event.cdevice.which) {
            SDL_GameControllerClose(controller);
            controller = nullptr;
            OpenFirstController();
        }
        break;
    default:
        break;
    }
}

int GetPadState(int inputType)
{
    if (inputType != PadKeyAndPad1) {
        return 0;
    }
    if (headlessBackend) {
        return HeadlessPadWord();
    }
    int bits = 0;
    for (const KeyBit& k : keyBits) {
        if (KeyCounts(k.key)) {
            bits |= k.bit;
        }
    }
    return bits | ControllerBits();
}

int CheckKey(int key)
{
    if (key != KeyEscape) {
        return 0;
    }
    if (headlessBackend) {
        return HeadlessEscapeDown() ? 1 : 0;
    }
    return KeyCounts(SDL_SCANCODE_ESCAPE) ? 1 : 0;
}
