#pragma once

#include <cstdint>

#include "game/InGame/Items/CanPlaceOptions.h"

namespace game {

// The layers of a grid cell an occupant fills. Floor coverings (rugs, mats) lie in a layer of
// their own under the items, so a floor item may stand over a covering and two coverings never
// overlap; a wall item and a fixed object fill both layers, as before there were coverings.
enum class GridLayers : std::uint8_t {
    None = 0,
    Items = 1,
    Coverings = 2,
    Both = 3,
};

[[nodiscard]] constexpr bool HasLayer(GridLayers layers, GridLayers layer) noexcept {
    return (static_cast<std::uint8_t>(layers) & static_cast<std::uint8_t>(layer)) != 0;
}

// The layers an item held with these surfaces fills.
[[nodiscard]] constexpr GridLayers LayersOf(CanPlaceOptions options, bool covering) noexcept {
    if (covering) return GridLayers::Coverings;
    return HasFlag(options, CanPlaceOptions::Floor) ? GridLayers::Items : GridLayers::Both;
}

}  // namespace game
