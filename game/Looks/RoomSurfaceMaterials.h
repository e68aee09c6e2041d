#pragma once

#include "engine/content/AssetIds.h"

namespace game {

// The materials a room template starts with, before any design is put on it. A special room
// is never repainted and keeps them for good.
struct RoomSurfaceMaterials {
    engine::MaterialId FloorMaterial;
    engine::MaterialId LeftWallMaterial;
    engine::MaterialId RightWallMaterial;
    engine::MaterialId SkirtingMaterial;
    engine::MaterialId WindowMaterial;

    friend bool operator==(const RoomSurfaceMaterials&, const RoomSurfaceMaterials&) = default;
};

}  // namespace game
