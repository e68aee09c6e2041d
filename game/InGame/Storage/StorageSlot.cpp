/*
 * Works out the rectangle an item covers around its storage position and tests it against other
 * rectangles and the platform's edge, all in the platform's own x and z with the origin at its
 * centre.
 */
#include "game/InGame/Storage/StorageSlot.h"

#include <cmath>

#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Storage/StoragePlatform.h"

namespace game {

std::array<StorageSlot, 2> StorageSlot::BothWays(engine::Vector3 position,
                                                 engine::Vector3Int gridSize, float cellSize) {
    const float scale = cellSize * ItemMovement::kStorageScale / 2.0f;
    const float halfX = static_cast<float>(gridSize.x) * scale;
    const float halfZ = static_cast<float>(gridSize.z) * scale;
    // A quarter turn swaps the half extents: a 3 by 1 item also yields a 1 by 3 one.
    return {StorageSlot{position.x, position.z, halfX, halfZ},
            StorageSlot{position.x, position.z, halfZ, halfX}};
}

bool StorageSlot::Overlapping(const StorageSlot& a, const StorageSlot& b) {
    // Absorbs float rounding where two edges meet. Rectangles overlap only if they do so on both
    // axes.
    constexpr float kTouching = 1e-4f;
    return std::abs(a.x - b.x) < a.halfX + b.halfX - kTouching &&
           std::abs(a.z - b.z) < a.halfZ + b.halfZ - kTouching;
}

bool StorageSlot::OnPlatform() const {
    const float edge = StoragePlatform::kPlatformSize / 2.0f;
    return std::abs(x) + halfX <= edge && std::abs(z) + halfZ <= edge;
}

}  // namespace game
