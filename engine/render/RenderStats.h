#pragma once

#include <cstdint>

namespace engine {

// What the last frame cost the GPU, counted by the scene renderer.
struct RenderStats {
    int drawCalls{0};
    std::uint64_t triangles{0};
};

}  // namespace engine
