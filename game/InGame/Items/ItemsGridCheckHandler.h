#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
}

namespace game {

class GridCell;

// An optional part of an item template: each physics step it looks for the grid cells just
// below the item's box collider. Nothing else in the game reads what it finds.
class ItemsGridCheckHandler final : public engine::Component {
public:
    static constexpr int kMaxResults = 16;
    // How far below the collider the cells are looked for.
    static constexpr float kDrop = 0.2f;

    // Set in the template.
    void SetGridMask(engine::LayerMask mask) noexcept { _gridMask = mask; }
    // The cells found by the last physics step; valid until the end of the frame.
    [[nodiscard]] const std::vector<GridCell*>& FloorCells() const noexcept { return _floorCells; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::LayerMask _gridMask;
    engine::Ref<engine::BoxCollider> _boxCollider;
    std::vector<GridCell*> _floorCells;
};

}  // namespace game
