/*
 * Turns stick positions into key presses, remembering for each axis the direction last pressed.
 */
#include "engine/input/StickPresses.h"

#include <cmath>

namespace engine {

void StickPresses::Move(bool horizontal, float value, KeyInput& keys) {
    int& held = horizontal ? _x : _y;
    const int direction = value > kPress ? 1 : value < -kPress ? -1 : 0;
    // A swing from 0.7 straight to -0.7 presses again; at 0.4 the held direction stays.
    if (direction != 0 && held != direction) {
        held = direction;
        if (horizontal) {
            keys.Queue(direction > 0 ? Key::PadRight : Key::PadLeft);
        } else {
            keys.Queue(direction > 0 ? Key::PadDown : Key::PadUp);
        }
    } else if (std::abs(value) < kRelease) {
        held = 0;
    }
}

}  // namespace engine
