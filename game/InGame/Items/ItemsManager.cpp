/*
 * Keeps two records of a level's items, driven by events: the objects that exist, by id, and the
 * ids that stand placed. An item made for the storage platform is recorded directly; one made by
 * an icon click is announced with ItemInLevel and recorded when this manager hears that event
 * itself. Placement adds an id, a return to storage or a removal takes it out, and a full list
 * raises the completion event. Initialize has to run before the handlers, which read the level and
 * room data it stores.
 */
#include "game/InGame/Items/ItemsManager.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemTemplates.h"

namespace game {

ItemsManager::~ItemsManager() {
    // The bus would otherwise keep calling into a freed manager.
    if (_subscribed && engine::Application::TryCurrent() != nullptr) Unsubscribe();
}

void ItemsManager::Initialize(std::shared_ptr<const LevelsSetData> levelSetData,
                              std::shared_ptr<const RoomData> roomData) {
    _levelSetData = std::move(levelSetData);
    _roomData = std::move(roomData);
    _placedItems = {};
    Subscribe();
}

void ItemsManager::Unload() {
    engine::Scene& scene = _app.GetScene();
    for (auto& [id, object] : _itemsInGame) {
        // An object destroyed elsewhere leaves an empty reference here and is skipped.
        if (object) scene.Destroy(*object);
    }
    _itemsInGame.clear();
    _placedItems.clear();
    Unsubscribe();
}

engine::Template ItemsManager::GetItemPrefab(const ItemWithSetName& itemWithSetName) const {
    // CreateItem reports an empty template as an error and makes no object.
    if (!itemWithSetName.ItemData || !_roomData) return {};
    const ItemsSet* set = itemWithSetName.ItemData->FindSet(itemWithSetName.SetName);
    if (set == nullptr) return {};
    return ItemTemplates::Build(*set, itemWithSetName.ItemData->GridSize(), _roomData->CellSize(),
                                _looks);
}

void ItemsManager::CompleteLevel() {
    _app.Events().Execute(LevelEvents::OnLevelCompleted);
}

engine::GameObject* ItemsManager::ItemInGame(int id) const {
    const auto found = _itemsInGame.find(id);
    // The result is also nullptr when the entry remains but its object has been destroyed.
    return found == _itemsInGame.end() ? nullptr : found->second.Get();
}

void ItemsManager::OnItemAppearsOnStorage(int id, engine::Vector3 position,
                                          engine::Transform* parent) {
    // No ItemInLevel is raised here, so the item waits on the platform until a touch picks it up.
    ItemMovement* item = CreateItem(id, position, parent);
    if (item == nullptr) return;
    item->ShowOnStorage();
    Record(id, item->gameObject());
}

void ItemsManager::OnItemReturnedToStorage(int id, ItemMovement* /*item*/) {
    // Only the placed record changes; the object still exists and stays in _itemsInGame. An id
    // that was never placed is simply not found.
    std::erase(_placedItems, id);
}

void ItemsManager::OnItemIconClick(int id, engine::Vector3 position) {
    ItemMovement* item = CreateItem(id, position, nullptr);
    if (item == nullptr) return;
    item->ShowFirstTime();
    // Reaches OnItemInLevel below, which records the object, and the touch controller, which takes
    // the item as the one being held.
    _app.Events().Execute(ItemEvents::ItemInLevel, id, item);
}

void ItemsManager::OnItemRemoved(int id) {
    // Forgets the item without destroying its object.
    _itemsInGame.erase(id);
    std::erase(_placedItems, id);
}

void ItemsManager::OnItemInLevel(int id, ItemMovement* item) {
    if (item != nullptr) Record(id, item->gameObject());
}

void ItemsManager::OnItemPlaced(int id) {
    // Each id may stand in the list once, because completion compares counts. With three items and
    // 0 and 2 placed, putting 2 down again leaves two of three. Picking an item up does not take
    // its id out.
    if (std::find(_placedItems.begin(), _placedItems.end(), id) == _placedItems.end()) {
        _placedItems.push_back(id);
    }
    // Tested on every placement, also when an item only goes back to its old place.
    if (_placedItems.size() >= _levelSetData->Items().size()) CompleteLevel();
}

void ItemsManager::Subscribe() {
    // A second Initialize without an Unload must not register the handlers again, or each event
    // would be handled twice.
    if (_subscribed) return;
    _subscribed = true;
    engine::EventBus& events = _app.Events();
    _subscriptions.Add(events, ItemEvents::ItemAppearsOnStorageEvent, this,
                       &ItemsManager::OnItemAppearsOnStorage);
    _subscriptions.Add(events, ItemEvents::ItemReturnedToStorage, this,
                       &ItemsManager::OnItemReturnedToStorage);
    _subscriptions.Add(events, ItemEvents::ItemIconClickedEvent, this,
                       &ItemsManager::OnItemIconClick);
    _subscriptions.Add(events, ItemEvents::ItemRemovedFromLevel, this,
                       &ItemsManager::OnItemRemoved);
    _subscriptions.Add(events, ItemEvents::ItemInLevel, this, &ItemsManager::OnItemInLevel);
    _subscriptions.Add(events, ItemEvents::ItemPlacedEvent, this, &ItemsManager::OnItemPlaced);
}

void ItemsManager::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    _subscriptions.Clear();
}

ItemMovement* ItemsManager::CreateItem(int id, engine::Vector3 position,
                                       engine::Transform* parent) {
    const auto& items = _levelSetData->Items();
    // Ids are indexes into the level's item list: with three items, 0 to 2 pass.
    if (id < 0 || static_cast<std::size_t>(id) >= items.size()) {
        engine::Log::Error("[Items] no item " + std::to_string(id) + " in this level");
        return nullptr;
    }
    const ItemWithSetName& entry = items[static_cast<std::size_t>(id)];
    const engine::Template prefab = GetItemPrefab(entry);
    if (!prefab) {
        engine::Log::Error("[Items] item " + std::to_string(id) + " has no template");
        return nullptr;
    }
    engine::GameObject& object = _app.GetScene().Instantiate(prefab, parent);
    auto* item = object.GetComponent<ItemMovement>();
    if (item == nullptr) {
        engine::Log::Error("[Items] the template of item " + std::to_string(id) +
                           " has no ItemMovement");
        // The object is already in the scene, so it is destroyed rather than left there
        // unrecorded.
        _app.GetScene().Destroy(object);
        return nullptr;
    }
    item->Initialze(id, position, _roomData->CellSize(), entry.ItemData);
    return item;
}

void ItemsManager::Record(int id, engine::GameObject& object) {
    // A level brings its items in through the storage platform or through the panel, never
    // both; should both make item `id`, the newer object takes over and the older one goes.
    engine::Ref<engine::GameObject>& slot = _itemsInGame[id];
    // A new id has just been given an empty slot. Recording the same object again changes nothing;
    // only a different, still living one is replaced.
    if (slot && slot.Get() != &object) {
        engine::Log::Warning("[Items] item " + std::to_string(id) +
                             " was made twice; the older one is removed");
        _app.GetScene().Destroy(*slot);
    }
    slot = &object;
}

}  // namespace game
