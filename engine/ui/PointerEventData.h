#pragma once

#include "engine/math/Math.h"

namespace engine {

// What a pointer handler is told. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};  // where the touch began
    Vector2 delta{0.0f};          // movement since the previous event of this touch
};

}  // namespace engine
