#pragma once

namespace game {

// Event names about the level's items; `index` is the item's position in the
// level's item list.
struct ItemEvents {
    // (int index, Vector3 worldPosition, Transform* parent)
    static constexpr const char* ItemAppearsOnStorageEvent = "ItemAppearsOnStorage";
    // (int index, ItemMovement* item)
    static constexpr const char* ItemReturnedToStorage = "ItemReturnedToStorage";
    // (int index, Vector3 worldPoint)
    static constexpr const char* ItemIconClickedEvent = "ItemIconClicked";
    // (int index, ItemMovement* item)
    static constexpr const char* ItemInLevel = "ItemInLevel";
    // (int index)
    static constexpr const char* ItemPlacedEvent = "ItemPlaced";
    // (int index)
    static constexpr const char* ItemRemovedFromLevel = "ItemRemovedFromLevel";
};

}  // namespace game
