#pragma once

#include <string>

#include "engine/math/Math.h"
#include "game/Looks/SurfacePattern.h"

namespace game {

// An authored material: one of the engine's built-in shaders and the values the game sets on it.
// Floors and walls use "RoomSurface", which shows `BaseColor` unpainted and reveals `Color`
// times the pattern as "_Dissolve" goes from 0 to 1; skirting boards and windows use "Lit".
struct MaterialData {
    std::string ShaderName;
    engine::Color Color{};
    // RoomSurface only: the surface before any of the paint shows.
    engine::Color BaseColor{};
    // RoomSurface only.
    SurfacePattern Pattern{SurfacePattern::None};
    // RoomSurface only: pattern repeats per world unit.
    float PatternScale{1.0f};

    friend bool operator==(const MaterialData&, const MaterialData&) = default;
};

}  // namespace game
