#pragma once

#include "engine/core/LayerMask.h"
#include "game/Base/SingletonBehaviour.h"

namespace game {

// The physics layer masks of the scene: which layers touch rays test and which
// layers items render on.
class LayersManager final : public SingletonBehaviour<LayersManager> {
public:
    // What the scene sets.
    struct Masks {
        engine::LayerMask itemsLayer;
        engine::LayerMask selectedItemsLayer;
        engine::LayerMask gridLayer;
        engine::LayerMask wallTouchLayer;
        engine::LayerMask floorTouchLayer;
        engine::LayerMask obstaclesCheckLayers;
        engine::LayerMask roomBoundsCheckLayer;
    };
    void Configure(const Masks& masks);

    // Placed items, and dragged items while they fit.
    [[nodiscard]] engine::LayerMask ItemsLayer() const noexcept { return _itemsLayer; }
    // Items fresh from the panel, and dragged items while they do not fit.
    [[nodiscard]] engine::LayerMask SelectedItemsLayer() const noexcept {
        return _selectedItemsLayer;
    }
    // Finding the grid cell under a touch.
    [[nodiscard]] engine::LayerMask GridLayer() const noexcept { return _gridLayer; }
    [[nodiscard]] engine::LayerMask WallTouchLayer() const noexcept { return _wallTouchLayer; }
    // The floor surface under a touch.
    [[nodiscard]] engine::LayerMask FloorTouchLayer() const noexcept { return _floorTouchLayer; }
    // Picking an item when a touch begins.
    [[nodiscard]] engine::LayerMask ObstaclesCheckLayers() const noexcept {
        return _obstaclesCheckLayers;
    }
    [[nodiscard]] engine::LayerMask RoomBoundsCheckLayer() const noexcept {
        return _roomBoundsCheckLayer;
    }

private:
    engine::LayerMask _itemsLayer;
    engine::LayerMask _selectedItemsLayer;
    engine::LayerMask _gridLayer;
    engine::LayerMask _wallTouchLayer;
    engine::LayerMask _floorTouchLayer;
    engine::LayerMask _obstaclesCheckLayers;
    engine::LayerMask _roomBoundsCheckLayer;
};

}  // namespace game
