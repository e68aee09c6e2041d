#pragma once

#include <array>

#include "engine/math/Math.h"

namespace game {

// The rectangle an item takes on the storage platform around its slot, half its x and z extent
// at storage scale. An item sent back from the other wall returns turned, so a slot is always
// judged both ways round.
struct StorageSlot {
    float x{0.0f}, z{0.0f}, halfX{0.0f}, halfZ{0.0f};

    // As authored, and turned a quarter round.
    [[nodiscard]] static std::array<StorageSlot, 2> BothWays(engine::Vector3 position,
                                                             engine::Vector3Int gridSize,
                                                             float cellSize);
    // Rectangles that only touch do not overlap.
    [[nodiscard]] static bool Overlapping(const StorageSlot& a, const StorageSlot& b);
    // Inside the platform's top, edge included.
    [[nodiscard]] bool OnPlatform() const;
};

}  // namespace game
