#pragma once

#include <string>

#include "engine/content/AssetIds.h"
#include "engine/math/Math.h"

namespace game {

// A wall-and-floor look a room can be painted in.
struct RoomDesign {
    // Unique; the player's saved design names refer to it.
    std::string DesignName;
    // Price of the design while it is locked.
    int Cost{1000};
    // The wall roller, its splats and the upper half of the preview.
    engine::Color WallRollerColor;
    // The floor roller, its splats and the lower half of the preview.
    engine::Color FloorRollerColor;
    // Behind the room while the design is shown.
    engine::Color BackgroundColor;
    engine::MaterialId FloorMaterial;
    engine::MaterialId LeftWallMaterial;
    engine::MaterialId RightWallMaterial;
    engine::MaterialId SkirtingMaterial;
    engine::MaterialId WindowMaterial;

    friend bool operator==(const RoomDesign&, const RoomDesign&) = default;
};

}  // namespace game
