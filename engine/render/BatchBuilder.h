#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawItem.h"

namespace engine {

// Orders a camera's draw items and groups neighbours that one draw call can
// cover: sub-meshes of the same mesh and keywords with materials equal in
// everything but their per-instance values (instanced), or streamed quads of
// one texture.
// Keep one per renderer: it holds its sorting space from frame to frame.
class BatchBuilder {
public:
    struct Run {
        std::size_t first{0};
        std::size_t count{0};
    };

    // Opaque pass: items reordered so each run is contiguous, runs by queue
    // and then front to back by their nearest item, items in a run front to back.
    void Opaque(std::vector<DrawItem>& items, std::vector<Run>& runs);
    // Transparent pass: by queue, then sorting order, then back to front,
    // equal items in the order given; only neighbours in that order share a
    // draw, so blending stays correct.
    void Transparent(std::vector<DrawItem>& items, std::vector<Run>& runs);
    [[nodiscard]] static bool CanShareDraw(const DrawItem& a, const DrawItem& b);
    // The transparent pass's order: whether `a` draws before `b` (equal items keep their order).
    [[nodiscard]] static bool DrawsBefore(const DrawItem& a, const DrawItem& b);

private:
    // Items are large (a matrix each), so a thousand grid faces sort as
    // indices and then move once.
    std::vector<std::uint32_t> _order;
    std::vector<DrawItem> _sorted;
};

}  // namespace engine
