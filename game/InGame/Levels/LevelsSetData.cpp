/*
 * Keeps a level's items and their storage positions as two lists paired by index. The constructor
 * takes both as given, without matching their lengths.
 */
#include "game/InGame/Levels/LevelsSetData.h"

#include <array>

namespace game {

LevelsSetData::LevelsSetData(std::vector<ItemWithSetName> items,
                             std::vector<engine::Vector3> localPositionsOnStorage,
                             engine::SpriteId levelSetIcon, engine::TemplateId levelPreviewPrefab)
    : _items(std::move(items)),
      _localPositionsOnStorage(std::move(localPositionsOnStorage)),
      _levelSetIcon(std::move(levelSetIcon)),
      _levelPreviewPrefab(std::move(levelPreviewPrefab)) {}

void LevelsSetData::AdjustPositionList() {
    // Entries that remain keep their index: 3 positions for 5 items gain two zero vectors, while 8
    // for 5 lose the last three.
    _localPositionsOnStorage.resize(_items.size(), engine::Vector3(0.0f));
}

void LevelsSetData::SetDefaultItemsPosition() {
    // Spread around the platform's centre so that up to eight items don't overlap.
    static constexpr std::array<engine::Vector3, 8> kDefaultPositions{{
        {0.8f, 0.0f, -0.9f},
        {-0.1f, 0.0f, -0.8f},
        {0.9f, 0.0f, -0.1f},
        {-0.1f, 0.0f, 0.1f},
        {0.8f, 0.0f, 0.9f},
        {0.1f, 0.0f, 0.6f},
        {-0.5f, 0.0f, -0.2f},
        {-0.95f, 0.0f, -0.8f},
    }};
    // Added to a list of 2 this gives 10 entries, and the standard ones begin at index 2, so they
    // belong to the items from the third on.
    _localPositionsOnStorage.insert(_localPositionsOnStorage.end(), kDefaultPositions.begin(),
                                    kDefaultPositions.end());
}

}  // namespace game
