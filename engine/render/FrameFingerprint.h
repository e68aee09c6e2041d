#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// A digest of everything the scene renderer reads to draw a frame (screen size, lighting,
// cameras, renderers with their meshes, materials and transforms, sprites, particles and the
// canvases' draw lists), so that a loop can tell a frame would come out as the one on screen.
// Meshes, materials and images seen are kept alive until the next digest, so a new one can
// never pass for an old one at the same address.
class FrameFingerprint {
public:
    // Takes this frame's digest; true when it differs from the last one taken, or there was
    // none since the last Forget.
    bool Take(Scene& scene, const std::vector<const UiDrawList*>& uiLists);
    // The next Take counts as changed.
    void Forget();

private:
    std::uint64_t _last{0};
    bool _valid{false};
    std::vector<std::shared_ptr<const void>> _held;
};

}  // namespace engine
