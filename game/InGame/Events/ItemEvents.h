#pragma once

#include "engine/events/Event.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace game {

class ItemMovement;

// Event names about the level's items; `index` is the item's position in the
// level's item list.
struct ItemEvents {
    // (int index, Vector3 worldPosition, Transform* parent)
    static constexpr engine::Event<int, engine::Vector3, engine::Transform*>
        ItemAppearsOnStorageEvent{"ItemAppearsOnStorage"};
    // (int index, ItemMovement* item)
    static constexpr engine::Event<int, ItemMovement*> ItemReturnedToStorage{
        "ItemReturnedToStorage"};
    // (int index, Vector3 worldPoint)
    static constexpr engine::Event<int, engine::Vector3> ItemIconClickedEvent{"ItemIconClicked"};
    // (int index, ItemMovement* item)
    static constexpr engine::Event<int, ItemMovement*> ItemInLevel{"ItemInLevel"};
    // (int index)
    static constexpr engine::Event<int> ItemPlacedEvent{"ItemPlaced"};
    // (int index)
    static constexpr engine::Event<int> ItemRemovedFromLevel{"ItemRemovedFromLevel"};
};

}  // namespace game
