#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Image.h"

namespace engine {

// A rectangle of a picture, drawn by sprite renderers in the world and by UI
// images. Immutable once made; share it.
struct Sprite {
    std::string name;
    std::shared_ptr<const Image> texture;  // null: a plain white sprite
    // Normalised texture coordinates of the rectangle (0,0 top-left, 1,1 bottom-right).
    Vector2 uvMin{0.0f, 0.0f};
    Vector2 uvMax{1.0f, 1.0f};
    // Size in world units when drawn by a sprite renderer at scale 1.
    Vector2 worldSize{1.0f, 1.0f};
    // Texels at the left, bottom, right and top edges that UI images keep unstretched (nine
    // slices: corners as they are, edges stretched one way, the middle both); zero stretches
    // the whole picture.
    Vector4 border{0.0f};
};

}  // namespace engine
