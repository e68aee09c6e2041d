#pragma once

#include <memory>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/InGame/Items/ItemsSet.h"

namespace game {

class LookLibrary;

// Builds the scene templates of item variants. An item's root carries its ItemMovement and the
// box collider touch picking hits, sized to the footprint with the pivot in the middle of its
// bottom face; a child "Look" draws it. Root and look start on the items layer.
class ItemTemplates {
public:
    ItemTemplates() = delete;

    // The template of `set` for an item of footprint `gridSize` in a room of `cellSize`. The look
    // is the one `looks` has under the set's template id; without a look library (tests, tools)
    // a plain box of the footprint stands in.
    [[nodiscard]] static engine::Template Build(const ItemsSet& set, engine::Vector3Int gridSize,
                                                float cellSize, std::shared_ptr<LookLibrary> looks);
};

}  // namespace game
