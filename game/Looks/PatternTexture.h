#pragma once

#include <memory>

#include "engine/render/Image.h"
#include "game/Looks/SurfacePattern.h"

namespace game {

// Draws the repeating pictures of room surfaces. They are greys close to white, so that a
// material's colour stays the colour the player picked and the pattern only shades it; each
// tiles seamlessly, since the surface shader repeats it across a whole wall.
class PatternTexture {
public:
    static constexpr int kSize = 64;

    // A new picture of the pattern; null for SurfacePattern::None.
    [[nodiscard]] static std::shared_ptr<const engine::Image> Make(SurfacePattern pattern);
};

}  // namespace game
