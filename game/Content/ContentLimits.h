#pragma once

#include <cstddef>
#include <optional>

#include "engine/content/JsonReader.h"
#include "engine/math/Math.h"

namespace game {

// What authored content may measure at most. The game builds a room's grid, meshes and
// placement search cell by cell, so a room far beyond these takes minutes and gigabytes to load,
// and a cell too small or too large leaves items no one can pick up. The checker refuses content
// outside them, and so does the loader the game plays from.
struct ContentLimits {
    // Cells along each side of a room, and so of an item.
    static constexpr int kMaxRoomSide = 16;
    // A cell's side in world units.
    static constexpr float kMinCellSize = 0.1f;
    static constexpr float kMaxCellSize = 2.0f;
    // Coins: a level's reward and a design's cost.
    static constexpr int kMaxAmount = 1'000'000;
    // Characters of a level's name, shown on a label in the town view.
    static constexpr std::size_t kMaxLevelNameLength = 64;
    // Item slots stand on the storage platform's top, no higher than this above it.
    static constexpr float kMaxStorageHeight = 1.0f;

    // `size`, read at `field`, when every side is from 1 to kMaxRoomSide; nullopt after a report
    // otherwise, and without one when there was no size to check.
    [[nodiscard]] static std::optional<engine::Vector3Int> CheckSize(
        const engine::JsonReader& field, std::optional<engine::Vector3Int> size);
    // The required "cellSize" of a room, within the limits; nullopt after a report otherwise.
    [[nodiscard]] static std::optional<float> ReadCellSize(const engine::JsonReader& room);
};

}  // namespace game
