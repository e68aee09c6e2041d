#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Image.h"

namespace engine {

// What a canvas hands the renderer each frame: textured, coloured triangles
// in draw order. Screen-space lists are in pixels (origin bottom-left, y up,
// z ignored); world-space lists are in world units and drawn through the
// camera with the transparent pass.
struct UiVertex {
    Vector3 position{0.0f};
    Vector2 uv{0.0f};  // 0,0 is the top-left of the texture
    Color color;
};

struct UiDrawCommand {
    std::shared_ptr<const Image> texture;  // null: untextured (white)
    std::uint32_t firstVertex{0};
    std::uint32_t vertexCount{0};  // a multiple of 3
    // Scissor rectangle in pixels (x, y, width, height) for scroll views; zero size = none.
    Vector4 clip{0.0f};
};

struct UiDrawList {
    enum class Space { Screen, World };
    Space space{Space::Screen};
    int sortOrder{0};  // screen lists draw in ascending order, over the 3-D scene
    int layer{0};      // world lists are culled by camera masks like renderers
    std::vector<UiVertex> vertices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        commands.clear();
    }

    // Appends a quad as two triangles. Corners run bottom-left, top-left,
    // top-right, bottom-right; uvMin is the texture point at the top-left
    // corner, uvMax the one at the bottom-right. Extends the last command when
    // texture and clip are the same, so a run of glyphs is one draw.
    void AddQuad(const std::array<Vector3, 4>& corners, Vector2 uvMin, Vector2 uvMax, Color color,
                 const std::shared_ptr<const Image>& texture, Vector4 clip);
};

}  // namespace engine
