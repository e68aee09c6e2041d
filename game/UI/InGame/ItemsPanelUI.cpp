/*
 * Uses an item's index in the level's first data set both as its id and as the index of its slot.
 * Initialize fills and shows the slots in that order, and the later item calls find the same slot
 * again through Slot. An item put in the level hides its icon, and a removed one brings it back.
 */
#include "game/UI/InGame/ItemsPanelUI.h"

#include "engine/base/Log.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/UI/InGame/ItemOnPanelUI.h"

namespace game {

void ItemsPanelUI::SetCurrentItems(std::vector<ItemOnPanelUI*> slots) {
    _currentItems.assign(slots.begin(), slots.end());
}

std::vector<ItemOnPanelUI*> ItemsPanelUI::CurrentItems() const {
    std::vector<ItemOnPanelUI*> slots;
    for (const auto& slot : _currentItems) slots.push_back(slot.Get());
    return slots;
}

void ItemsPanelUI::Awake() {
    for (const auto& slot : _currentItems) {
        if (slot) slot->Hide(true);
    }
}

void ItemsPanelUI::Initialize(const LevelData& levelData) {
    for (const auto& slot : _currentItems) {
        if (slot) slot->Hide(true);
    }
    if (!levelData.DataSetOne()) return;
    const auto& items = levelData.DataSetOne()->Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // With 8 items and 6 slots, items 0 to 5 are shown, then i = 6 logs one error and ends the
        // loop.
        if (i >= _currentItems.size()) {
            engine::Log::Error("Items count more then UI");
            break;
        }
        ItemOnPanelUI* slot = _currentItems[i].Get();
        // A skipped item leaves its slot hidden by the reset above and does not shift the later
        // ones, so slot and item indexes stay equal.
        if (slot == nullptr || !items[i].ItemData) continue;
        slot->Initialize(static_cast<int>(i), *items[i].ItemData, items[i].SetName);
        slot->Show(false);
    }
}

void ItemsPanelUI::OnLevelInitialize(const LevelData* levelData, bool /*firstSet*/) {
    if (levelData != nullptr) Initialize(*levelData);
}

void ItemsPanelUI::OnItemInLevel(int id, ItemMovement* /*itemGo*/) {
    if (ItemOnPanelUI* slot = Slot(id)) slot->Hide(false);
}

void ItemsPanelUI::OnItemRemoved(int id) {
    if (ItemOnPanelUI* slot = Slot(id)) slot->Show(false);
}

void ItemsPanelUI::OnLevelUnloaded(const LevelData* /*obj*/) {
    for (const auto& slot : _currentItems) {
        if (slot) slot->Hide(false);
    }
}

ItemOnPanelUI* ItemsPanelUI::Slot(int id) const {
    // The sign is tested before the cast, since -1 as a size would become a huge number. A valid
    // index can still give nullptr when its reference is empty, so callers test the result.
    if (id < 0 || static_cast<std::size_t>(id) >= _currentItems.size()) return nullptr;
    return _currentItems[static_cast<std::size_t>(id)].Get();
}

}  // namespace game
