#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/input/KeyInput.h"

struct _SDL_Joystick;

namespace engine {

// A gamepad made in software and attached to SDL's game controller layer, so that a scripted
// player's presses come in as a real pad's do: as SDL events, through the event pump. Each
// keyboard key is pressed as the button the game treats alike (Tab: the right shoulder, Enter and
// Space: A, Escape: B, H: X, T: Y, arrows: the D-pad). Needs SDL's game controller subsystem up
// (a window opened).
class VirtualGamepad {
public:
    // Null, with `problem` saying why, when SDL cannot attach one.
    [[nodiscard]] static std::unique_ptr<VirtualGamepad> Attach(std::string& problem);
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    // Releases the button pressed last, then presses the one for `key`; false for a key no
    // button stands for. The press reaches the game at the next pump.
    bool Press(Key key);

private:
    VirtualGamepad(int device, _SDL_Joystick* joystick) noexcept
        : _device(device), _joystick(joystick) {}
    void Release();

    int _device;
    _SDL_Joystick* _joystick;
    std::optional<int> _held;  // the SDL button down since the last press
};

}  // namespace engine
