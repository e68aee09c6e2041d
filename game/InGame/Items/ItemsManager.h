#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "engine/math/Math.h"
#include "game/InGame/Levels/ItemWithSetName.h"
#include "game/InGame/Levels/LevelsSetData.h"
#include "game/InGame/Rooms/RoomData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ItemMovement;
class LookLibrary;

// The items of the current level: creates their objects, records which exist and which stand
// placed in the room, and declares the level complete once every item stands placed at the same
// time. A plain object owned by the level manager; it hears the item events from Initialize to
// Unload.
class ItemsManager {
public:
    // The items of `app`'s scene (by default the current application's), which outlives this.
    explicit ItemsManager(engine::Application& app = engine::Application::Current()) : _app(app) {}
    ~ItemsManager();
    ItemsManager(const ItemsManager&) = delete;
    ItemsManager& operator=(const ItemsManager&) = delete;

    // Where item looks come from; without one, items are plain boxes of their footprint.
    void SetLookLibrary(std::shared_ptr<LookLibrary> looks) { _looks = std::move(looks); }

    // Takes the level's items and room, starts an empty placed record and subscribes.
    void Initialize(std::shared_ptr<const LevelsSetData> levelSetData,
                    std::shared_ptr<const RoomData> roomData);
    // Destroys every item object, clears the records and unsubscribes.
    void Unload();

    // The template of the entry's variant: the set named like it ignoring case, else the
    // item's first set; empty when the item has no sets.
    [[nodiscard]] engine::Template GetItemPrefab(const ItemWithSetName& itemWithSetName) const;
    // Raises "OnLevelCompleted".
    void CompleteLevel();

    // The object of item `id`, or nullptr.
    [[nodiscard]] engine::GameObject* ItemInGame(int id) const;
    // Ids placed in the room, in the order they were first placed.
    [[nodiscard]] const std::vector<int>& PlacedItems() const noexcept { return _placedItems; }

    void OnItemAppearsOnStorage(int id, engine::Vector3 position, engine::Transform* parent);
    void OnItemReturnedToStorage(int id, ItemMovement* item);
    void OnItemIconClick(int id, engine::Vector3 position);
    void OnItemRemoved(int id);
    void OnItemInLevel(int id, ItemMovement* item);
    void OnItemPlaced(int id);

private:
    void Subscribe();
    void Unsubscribe();
    // Creates item `id` under `parent` at `position`; nullptr when it cannot be made.
    [[nodiscard]] ItemMovement* CreateItem(int id, engine::Vector3 position,
                                           engine::Transform* parent);
    void Record(int id, engine::GameObject& object);

    engine::Application& _app;
    std::map<int, engine::Ref<engine::GameObject>> _itemsInGame;
    std::shared_ptr<const RoomData> _roomData;
    std::vector<int> _placedItems;
    std::shared_ptr<const LevelsSetData> _levelSetData;
    std::shared_ptr<LookLibrary> _looks;
    bool _subscribed{false};
    engine::Subscriptions _subscriptions;
};

}  // namespace game
