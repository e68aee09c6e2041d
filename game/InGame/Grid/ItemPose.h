#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "game/InGame/Items/CanPlaceOptions.h"

namespace game {

class ItemData;

// One way an item can be held: after how many turns between the walls, with which surfaces,
// footprint and holes. A turn swaps the footprint's x and z, takes the other set of holes, and
// trades a left-wall surface for the right wall (or the reverse), dropping every other surface.
struct ItemPose {
    int turns{0};
    bool flipped{false};
    CanPlaceOptions options{CanPlaceOptions::None};
    engine::Vector3Int size{0, 0, 0};
    std::vector<engine::Vector3Int> holes;

    // The surfaces after one turn.
    [[nodiscard]] static CanPlaceOptions TurnedOptions(CanPlaceOptions options) noexcept;
    // Every distinct pose the item reaches by turning, fewest turns first; the authored one is
    // the first. At most three: an item on the floor and a wall settles on the two walls.
    [[nodiscard]] static std::vector<ItemPose> AllOf(const ItemData& item);
};

}  // namespace game
