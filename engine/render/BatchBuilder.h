#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/DrawItem.h"

namespace engine {

// Orders a camera's draw items and groups neighbours that one draw call can
// cover: sub-meshes of the same mesh with materials equal in everything but
// their per-instance values (instanced), or streamed quads of one texture.
class BatchBuilder {
public:
    struct Run {
        std::size_t first{0};
        std::size_t count{0};
    };

    // Opaque pass: items reordered so each run is contiguous, runs by queue
    // and then front to back by their nearest item, items in a run front to back.
    static void Opaque(std::vector<DrawItem>& items, std::vector<Run>& runs);
    // Transparent pass: by queue, then sorting order, then back to front;
    // only neighbours in that order share a draw, so blending stays correct.
    static void Transparent(std::vector<DrawItem>& items, std::vector<Run>& runs);
    [[nodiscard]] static bool CanShareDraw(const DrawItem& a, const DrawItem& b);
};

}  // namespace engine
