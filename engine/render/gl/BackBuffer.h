#pragma once

#include "engine/math/Math.h"
#include "engine/render/Image.h"

namespace engine {

// The current context's back buffer of this size, top row first.
[[nodiscard]] Image ReadBackBuffer(Vector2Int size);

}  // namespace engine
