#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetIds.h"
#include "game/InGame/Items/ItemData.h"

namespace game {

// One item of a level set and the variant of it the level uses.
struct ItemWithSetName {
    // A choice offered to the author: what the list shows and what it stores.
    struct Choice {
        std::string Text;
        std::string Value;

        friend bool operator==(const Choice&, const Choice&) = default;
    };

    std::shared_ptr<const game::ItemData> ItemData;
    // Matched ignoring case; an unknown name falls back to the item's first set.
    std::string SetName;
    // Authored but unused: the panel icon comes from the item's set.
    engine::SpriteId ItemPreview;

    // One choice per set of the item, text and value both the set's name; empty without an item.
    [[nodiscard]] std::vector<Choice> GetSetNames() const;
    // Called by the content editor when the author picks a set; nothing needs to follow.
    void OnSetChange() {}
};

}  // namespace game
