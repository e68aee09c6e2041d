#pragma once

#include <string>

#include "engine/content/AssetIds.h"

namespace game {

// One visual variant of an item.
struct ItemsSet {
    // Matched without regard to letter case.
    std::string SetName;
    // Scene template built for the item when it is placed in a level.
    engine::TemplateId ItemPrefab;
    // Icon of the variant in the items panel; may be empty.
    engine::SpriteId ItemPreview;

    friend bool operator==(const ItemsSet&, const ItemsSet&) = default;
};

}  // namespace game
