#pragma once

#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

// The breathing of a prompt or a button while its view is fully shown: a tween from scale 1 to
// the largest scale, and one back, each started once the last has arrived. Anywhere else (or
// with the window out of focus) the element rests at scale 1, and a pulse still running is
// stopped so it cannot pull it off again.
class ScalePulse {
public:
    explicit ScalePulse(float secondsEachWay) noexcept : _secondsEachWay(secondsEachWay) {}

    // Once a frame.
    void Update(engine::Transform& element, bool viewVisible, float maxScale);

private:
    float _secondsEachWay;
    engine::Tween _tween;
};

}  // namespace game
