#pragma once

#include "engine/input/KeyInput.h"

namespace engine {

// A gamepad's left stick as presses of its directions: a push past most of the way presses
// once, and the stick must come back near the middle before that direction presses again.
class StickPresses {
public:
    static constexpr float kPress = 0.61f;    // of the full push
    static constexpr float kRelease = 0.24f;  // of the full push

    // `value` from -1 to 1; up is negative on the vertical axis, as on the screen.
    void Move(bool horizontal, float value, KeyInput& keys);

private:
    int _x{0};
    int _y{0};
};

}  // namespace engine
