#pragma once

namespace engine {

// How a rotation tween reads its Euler end angles.
enum class RotateMode {
    Fast,       // each angle takes the shorter way round: 350 to 10 turns +20
    Beyond360,  // the angles are taken literally: 350 to 10 turns -340, 0 to 720 turns twice
};

}  // namespace engine
