#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ItemMovement;
class ItemOnPanelUI;
class LevelData;

// A row of icon slots for the level's items; slot i stands for item i. It hears no events and
// nothing calls its level and item operations, so after creation its slots stay hidden and items
// reach the room through the storage platform.
//
// The scene sets the slots before the component is created (build it in a template).
class ItemsPanelUI final : public engine::Component {
public:
    void SetCurrentItems(std::vector<ItemOnPanelUI*> slots);
    [[nodiscard]] std::vector<ItemOnPanelUI*> CurrentItems() const;

    // Hides every slot at once, then shows one slot per item of the level; items beyond the
    // slots are left out with an error.
    void Initialize(const LevelData& levelData);
    void OnLevelInitialize(const LevelData* levelData, bool firstSet);
    void OnItemInLevel(int id, ItemMovement* itemGo);
    void OnItemRemoved(int id);
    void OnLevelUnloaded(const LevelData* obj);

protected:
    void Awake() override;

private:
    // Slot `id`, or nullptr.
    [[nodiscard]] ItemOnPanelUI* Slot(int id) const;

    std::vector<engine::Ref<ItemOnPanelUI>> _currentItems;
};

}  // namespace game
