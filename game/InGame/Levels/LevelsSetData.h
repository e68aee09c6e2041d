#pragma once

#include <vector>

#include "engine/content/AssetIds.h"
#include "engine/math/Math.h"
#include "game/InGame/Levels/ItemWithSetName.h"

namespace game {

// The items of a level and where each waits on the storage platform. An item's index in Items()
// is its id for the whole level. Read-only in play; the two operations below are authoring tools.
class LevelsSetData {
public:
    LevelsSetData() = default;
    LevelsSetData(std::vector<ItemWithSetName> items,
                  std::vector<engine::Vector3> localPositionsOnStorage,
                  engine::SpriteId levelSetIcon, engine::TemplateId levelPreviewPrefab);

    [[nodiscard]] const std::vector<ItemWithSetName>& Items() const noexcept { return _items; }
    // Position of each item, by index, in the storage platform's local space; at least as many
    // as there are items.
    [[nodiscard]] const std::vector<engine::Vector3>& LocalPositionsOnStorage() const noexcept {
        return _localPositionsOnStorage;
    }
    // Not read in play.
    [[nodiscard]] const engine::SpriteId& LevelSetIcon() const noexcept { return _levelSetIcon; }
    // Not read in play.
    [[nodiscard]] const engine::TemplateId& LevelPreviewPrefab() const noexcept {
        return _levelPreviewPrefab;
    }

    // Makes the positions match the items one to one: drops surplus entries from the end, pads
    // with zero vectors.
    void AdjustPositionList();
    // Appends the eight standard storage positions; it does not clear the list first.
    void SetDefaultItemsPosition();

private:
    std::vector<ItemWithSetName> _items;
    std::vector<engine::Vector3> _localPositionsOnStorage;
    engine::SpriteId _levelSetIcon;
    engine::TemplateId _levelPreviewPrefab;
};

}  // namespace game
