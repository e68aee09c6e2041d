#include "game/Base/LayerMaskExtensions.h"

#include <bit>
#include <cstdint>

namespace game {

int LayerMaskExtensions::LayerMaskToLayer(engine::LayerMask layerMask) {
    if (layerMask.value <= 0) return -1;
    return std::bit_width(static_cast<std::uint32_t>(layerMask.value)) - 1;
}

bool LayerMaskExtensions::Contains(engine::LayerMask layerMask, int layer) {
    // C#-style modulo keeps the sign; normalise so -1 means layer 31.
    const int bit = ((layer % 32) + 32) % 32;
    return layerMask.Includes(bit);
}

}  // namespace game
