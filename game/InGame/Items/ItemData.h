#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetIds.h"
#include "engine/math/Math.h"
#include "game/InGame/Items/CanPlaceOptions.h"
#include "game/InGame/Items/ItemsSet.h"

namespace game {

// One piece of furniture: its footprint on the room grid, where it may stand, the cells of the
// footprint it leaves free, how it turns between the walls, and its visual variants. Authored
// content, read-only in play (only the name is writable).
class ItemData {
public:
    ItemData() = default;
    ItemData(std::string itemName, engine::Vector3Int gridSize,
             game::CanPlaceOptions canPlaceOptions, bool positionNearRightWall,
             bool rotateDirectionForward, std::vector<engine::Vector3Int> holes,
             std::vector<engine::Vector3Int> flippedHoles, std::vector<ItemsSet> itemsSets,
             bool covering = false);

    [[nodiscard]] const std::string& ItemName() const noexcept { return _itemName; }
    void SetItemName(std::string itemName) { _itemName = std::move(itemName); }
    // Footprint in cells along x, y (up) and z, in the authored orientation.
    [[nodiscard]] engine::Vector3Int GridSize() const noexcept { return _gridSize; }
    // Surfaces allowed in the authored orientation.
    [[nodiscard]] game::CanPlaceOptions CanPlaceOptions() const noexcept {
        return _canPlaceOptions;
    }
    // Which floor zone turns a floor item that cannot use the opposite wall.
    [[nodiscard]] bool PositionNearRightWall() const noexcept { return _positionNearRightWall; }
    // A flip turns −90° about the vertical axis when true, +90° when false.
    [[nodiscard]] bool RotateDirectionForward() const noexcept { return _rotateDirectionForward; }
    // Cell offsets from the anchor cell that the item leaves free, authored orientation.
    [[nodiscard]] const std::vector<engine::Vector3Int>& Holes() const noexcept { return _holes; }
    // The same for the flipped orientation.
    [[nodiscard]] const std::vector<engine::Vector3Int>& FlippedHoles() const noexcept {
        return _flippedHoles;
    }
    [[nodiscard]] const std::vector<ItemsSet>& ItemsSets() const noexcept { return _itemsSets; }
    // A floor covering (a rug, a mat) lies in a floor layer of its own: coverings never overlap
    // one another, and floor items stand over them. Only floor items one cell high are.
    [[nodiscard]] bool Covering() const noexcept { return _covering; }

    // The icon of the first set; an empty id when the item has no sets.
    [[nodiscard]] engine::SpriteId DefoultItemPreview() const;
    // The icon for a variant: that of the first set named `setName` ignoring case, falling back
    // to the first set's icon when no set matches or the match has no icon; empty without sets.
    [[nodiscard]] engine::SpriteId GetPreviewImageBySetName(std::string_view setName) const;
    // The variant a level asks for: the first set named `setName` ignoring case, else the first
    // set, nullptr when there are none. Valid as long as this item.
    [[nodiscard]] const ItemsSet* FindSet(std::string_view setName) const;
    // The first set named `setName` ignoring case, with no fallback; nullptr when none matches.
    [[nodiscard]] const ItemsSet* FindMatchingSet(std::string_view setName) const;

private:
    std::string _itemName;
    engine::Vector3Int _gridSize{0, 0, 0};
    game::CanPlaceOptions _canPlaceOptions{game::CanPlaceOptions::None};
    bool _positionNearRightWall{true};
    bool _rotateDirectionForward{true};
    std::vector<engine::Vector3Int> _holes;
    std::vector<engine::Vector3Int> _flippedHoles;
    std::vector<ItemsSet> _itemsSets;
    bool _covering{false};
};

}  // namespace game
