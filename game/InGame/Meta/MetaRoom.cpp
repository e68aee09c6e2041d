/*
 * Places a room, paints its floor and back wall from a design, and passes level changes to its
 * decoration set. The material library must be set before SetDesign, and Initialize must supply
 * the decorations before UpgradeLevel can switch them.
 */
#include "game/InGame/Meta/MetaRoom.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "game/InGame/Meta/MetaRoomObjects.h"
#include "game/InGame/Rooms/RoomDesign.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"
#include "game/Looks/MaterialLibrary.h"

namespace game {

void MetaRoom::SetChoosingRoomCollider(engine::BoxCollider* collider) {
    _choosingRoomCollider = collider;
}

void MetaRoom::SetFloorRenderer(engine::Renderer* floor) {
    _floorRenderer = floor;
}

void MetaRoom::SetWallRenderer(engine::Renderer* walls) {
    _wallRenderer = walls;
}

void MetaRoom::SetMaterialLibrary(std::shared_ptr<MaterialLibrary> materials) {
    _materials = std::move(materials);
}

void MetaRoom::Initialize(int id, engine::Vector3 position, MetaRoomObjects* items) {
    _id = id;
    transform().SetPosition(position);
    _currentItems = items;
}

// Floor and wall are handled separately, so a missing floor renderer or material does not keep the
// wall from being painted.
void MetaRoom::SetDesign(const RoomDesign& roomDesign) {
    if (!_materials) {
        engine::Log::Warning("[MetaRoom] no materials to show design " + roomDesign.DesignName);
        return;
    }
    // A material the content lacks leaves the template's own in place.
    if (_floorRenderer) {
        if (auto floor =
                RoomDesignHandler::FullyPainted(_materials->Get(roomDesign.FloorMaterial))) {
            _floorRenderer->SetSharedMaterial(std::move(floor));
        }
    }
    if (!_wallRenderer) return;
    // The whole slot list is read, changed in one place and written back, which leaves the side
    // walls' material as it was.
    std::vector<std::shared_ptr<engine::Material>> walls = _wallRenderer->SharedMaterials();
    // Guards the index below: slot 1 needs a list of at least two.
    if (walls.size() <= kBackWallSlot) {
        engine::Log::Warning("[MetaRoom] the wall renderer has no back wall slot");
        return;
    }
    if (auto wall =
            RoomDesignHandler::FullyPainted(_materials->Get(roomDesign.RightWallMaterial))) {
        walls[kBackWallSlot] = std::move(wall);
        _wallRenderer->SetSharedMaterials(std::move(walls));
    }
}

void MetaRoom::UpgradeLevel(int newLevel) {
    // A room without decorations has nothing to switch, so the level is ignored.
    if (_currentItems) _currentItems->ShowObjects(newLevel);
}

}  // namespace game
