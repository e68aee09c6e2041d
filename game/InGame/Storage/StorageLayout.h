#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace game {

// Where a level's items wait on the storage platform: each takes the square its footprint fills
// either way round (an item sent back from the other wall returns turned), at the platform's
// storage scale, and no two squares overlap or reach past the platform's edge. The tallest items
// go to the back corner (+x, -z, away from the camera) so that none hides a smaller one, and the
// group is centred on the platform.
class StorageLayout {
public:
    // Room between two items' squares, in platform units.
    static constexpr float kGap = 0.04f;

    // One position per grid size, in the same order; nothing when they do not all fit.
    [[nodiscard]] static std::optional<std::vector<engine::Vector3>> Arrange(
        std::span<const engine::Vector3Int> gridSizes, float cellSize);
};

}  // namespace game
