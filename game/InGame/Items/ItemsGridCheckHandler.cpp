/*
 * Lists, once per physics step, the grid cells touched by a copy of the item's box shifted 0.2
 * units down.
 */
#include "game/InGame/Items/ItemsGridCheckHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/InGame/Grid/GridCell.h"

namespace game {

void ItemsGridCheckHandler::Awake() {
    _boxCollider = gameObject().GetComponent<engine::BoxCollider>();
    _floorCells.reserve(kMaxResults);
}

void ItemsGridCheckHandler::FixedUpdate() {
    // Cleared before the collider check, so an item without a collider reports no cells rather
    // than old ones.
    _floorCells.clear();
    if (!_boxCollider) return;
    // Axis-aligned and unscaled on purpose: the item's own rotation and scale are not applied.
    const engine::Vector3 center =
        transform().Position() + _boxCollider->Center() + engine::Vector3(0.0f, -kDrop, 0.0f);
    const auto hits =
        engine::Physics::OverlapBox(center, _boxCollider->Size() * 0.5f,
                                    engine::Quaternion{1, 0, 0, 0}, _gridMask, kMaxResults);
    for (engine::BoxCollider* hit : hits) {
        // The collider hit may belong to a child of the cell, hence the search through its
        // parents.
        if (auto* cell = hit->gameObject().GetComponentInParent<GridCell>()) {
            _floorCells.push_back(cell);
        }
    }
}

}  // namespace game
