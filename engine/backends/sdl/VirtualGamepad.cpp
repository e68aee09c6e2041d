/*
 * Feeds keys into SDL as button presses on a joystick made in software. Attach creates and opens
 * the device; Press looks up the key's button, lets go of the previous one and pushes the new one
 * down. At most one button is down at a time, remembered in _held, and it stays down until the
 * next Press that finds a button.
 */
#include "engine/backends/sdl/VirtualGamepad.h"

#include <SDL.h>

namespace engine {
namespace {

// Several keys may share a button: Return, Space and PadA all give A. No value means that Press
// refuses the key, as it does Backspace.
std::optional<SDL_GameControllerButton> ButtonFor(Key key) {
    switch (key) {
        case Key::Tab:
        case Key::PadRightShoulder:
            return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case Key::PadLeftShoulder:
            return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case Key::Return:
        case Key::Space:
        case Key::PadA:
            return SDL_CONTROLLER_BUTTON_A;
        case Key::Escape:
        case Key::PadB:
            return SDL_CONTROLLER_BUTTON_B;
        case Key::H:
        case Key::PadX:
            return SDL_CONTROLLER_BUTTON_X;
        case Key::T:
        case Key::PadY:
            return SDL_CONTROLLER_BUTTON_Y;
        case Key::Up:
        case Key::PadUp:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case Key::Down:
        case Key::PadDown:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case Key::Left:
        case Key::PadLeft:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case Key::Right:
        case Key::PadRight:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        case Key::Backspace:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<VirtualGamepad> VirtualGamepad::Attach(std::string& problem) {
    // An offscreen or hidden window never has the focus, without which SDL holds a pad's input.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The device gets as many buttons as SDL's controller has, so each button ButtonFor returns is
    // a valid index on it.
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) {
        problem = std::string("cannot attach a virtual gamepad: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    if (joystick == nullptr) {
        problem = std::string("cannot open the virtual gamepad: ") + SDL_GetError();
        // No VirtualGamepad exists yet to detach the device in its destructor, so it is done by
        // hand here.
        SDL_JoystickDetachVirtual(device);
        return nullptr;
    }
    return std::unique_ptr<VirtualGamepad>(new VirtualGamepad(device, joystick));
}

VirtualGamepad::~VirtualGamepad() {
    SDL_JoystickClose(_joystick);
    SDL_JoystickDetachVirtual(_device);
}

bool VirtualGamepad::Press(Key key) {
    const std::optional<SDL_GameControllerButton> button = ButtonFor(key);
    // Checked before Release, so a refused key leaves the button of the last press down.
    if (!button) return false;
    // SDL reports only changes of state. Return followed by Space is A twice, and without letting
    // go in between the second press would produce no event.
    Release();
    SDL_JoystickSetVirtualButton(_joystick, *button, SDL_PRESSED);
    SDL_JoystickUpdate();
    _held = *button;
    return true;
}

void VirtualGamepad::Release() {
    if (!_held) return;
    SDL_JoystickSetVirtualButton(_joystick, *_held, SDL_RELEASED);
    // The update makes SDL take in the released state now; left to the update in Press, a release
    // and press of the same button would cancel out.
    SDL_JoystickUpdate();
    _held.reset();
}

}  // namespace engine
