#pragma once

#include <cstddef>
#include <span>

#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlBuffer.h"
#include "engine/render/gl/GlVertexArray.h"

namespace engine {

// Triangles rebuilt every frame on the CPU (sprites, particles, canvases),
// already in their final space, drawn with no per-instance data.
class GlQuadStream {
public:
    GlQuadStream();

    // Replaces the stream's vertices; earlier draws of this frame are unaffected.
    void Upload(std::span<const UiVertex> vertices);
    // Draws `count` vertices (whole triangles) from `first`. Returns the triangles drawn.
    std::size_t Draw(std::size_t first, std::size_t count) const;

private:
    GlVertexArray _vertexArray;
    GlBuffer _vertices;
};

}  // namespace engine
