#pragma once

#include "engine/core/LayerMask.h"

namespace game {

struct LayerMaskExtensions {
    // Number of the highest set bit; -1 for an empty mask and for a negative
    // value (a mask that includes layer 31).
    [[nodiscard]] static int LayerMaskToLayer(engine::LayerMask layerMask);
    // Whether bit (layer mod 32) is set.
    [[nodiscard]] static bool Contains(engine::LayerMask layerMask, int layer);
};

}  // namespace game
