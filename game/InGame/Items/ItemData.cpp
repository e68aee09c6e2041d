/*
 * Stores an item's authored description and resolves a variant name to one of its sets. Both named
 * lookups share FindMatchingSet, a linear search in authored order, and add their own fallback to
 * the first set.
 */
#include "game/InGame/Items/ItemData.h"

#include <algorithm>

#include "engine/content/ContentNames.h"

namespace game {

ItemData::ItemData(std::string itemName, engine::Vector3Int gridSize,
                   game::CanPlaceOptions canPlaceOptions, bool positionNearRightWall,
                   bool rotateDirectionForward, std::vector<engine::Vector3Int> holes,
                   std::vector<engine::Vector3Int> flippedHoles, std::vector<ItemsSet> itemsSets,
                   bool covering)
    : _itemName(std::move(itemName)),
      _gridSize(gridSize),
      _canPlaceOptions(canPlaceOptions),
      _positionNearRightWall(positionNearRightWall),
      _rotateDirectionForward(rotateDirectionForward),
      _holes(std::move(holes)),
      _flippedHoles(std::move(flippedHoles)),
      _itemsSets(std::move(itemsSets)),
      _covering(covering) {}

engine::SpriteId ItemData::DefoultItemPreview() const {
    // front() is undefined on an empty vector, so emptiness is tested first.
    return _itemsSets.empty() ? engine::SpriteId{} : _itemsSets.front().ItemPreview;
}

engine::SpriteId ItemData::GetPreviewImageBySetName(std::string_view setName) const {
    const ItemsSet* match = FindMatchingSet(setName);
    // Unlike the template, the icon also falls back when the matching set has none.
    if (match == nullptr || match->ItemPreview.empty()) return DefoultItemPreview();
    return match->ItemPreview;
}

const ItemsSet* ItemData::FindSet(std::string_view setName) const {
    if (const ItemsSet* match = FindMatchingSet(setName)) return match;
    return _itemsSets.empty() ? nullptr : &_itemsSets.front();
}

const ItemsSet* ItemData::FindMatchingSet(std::string_view setName) const {
    // The search stops at the first hit, so of two sets whose names differ only in case the
    // earlier one wins.
    const auto match = std::find_if(_itemsSets.begin(), _itemsSets.end(), [&](const ItemsSet& set) {
        return engine::NamesEqualIgnoringCase(set.SetName, setName);
    });
    // Points at the element inside _itemsSets rather than at a copy, so callers must not keep it
    // beyond the item.
    return match == _itemsSets.end() ? nullptr : &*match;
}

}  // namespace game
