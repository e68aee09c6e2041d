/*
 * Copies the scene's layer masks into the manager; until Configure has run, the getters return
 * default-constructed masks.
 */
#include "game/InGame/Common/LayersManager.h"

namespace game {

void LayersManager::Configure(const Masks& masks) {
    _itemsLayer = masks.itemsLayer;
    _selectedItemsLayer = masks.selectedItemsLayer;
    _gridLayer = masks.gridLayer;
    _wallTouchLayer = masks.wallTouchLayer;
    _floorTouchLayer = masks.floorTouchLayer;
    _obstaclesCheckLayers = masks.obstaclesCheckLayers;
    _roomBoundsCheckLayer = masks.roomBoundsCheckLayer;
}

}  // namespace game
