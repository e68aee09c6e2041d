#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace game {

// Places a level's items on the storage platform by itself, for levels nobody laid out by hand:
// every item gets a square as wide as its longer side, so it fits either way round, and the
// squares go in rows from the platform's far corner (+x, -z), largest and tallest first, so no
// tall item hides a smaller one from the camera. Positions are whole thousandths of a unit.
struct StorageLayout {
    // One position per item size (grid cells) in a room of `cellSize`; nullopt when they do not
    // all fit. The squares keep the slots (StorageSlot) apart and on the platform both ways
    // round, as `nook check` asks.
    [[nodiscard]] static std::optional<std::vector<engine::Vector3>> Arrange(
        std::span<const engine::Vector3Int> gridSizes, float cellSize);
};

}  // namespace game
