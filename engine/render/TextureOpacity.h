#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Image.h"

namespace engine {

// Which parts of images are wholly opaque, so that a quad sampling only those
// hides whatever lies beneath it. Keeps a table per image, rebuilt when the
// image's Version changes.
class TextureOpacity {
public:
    // Whether a quad spanning the texture rectangle [uvMin, uvMax] (0,0 is the
    // top-left), sampled with linear filtering and clamped edges, reads only
    // texels whose alpha is 255. False for an empty image.
    [[nodiscard]] bool Opaque(const std::shared_ptr<const Image>& image, Vector2 uvMin,
                              Vector2 uvMax);
    // Drops the tables of freed images.
    void Prune();

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        std::uint64_t version{0};
        // Texels of alpha under 255 above and left of each corner, (width + 1) x (height + 1).
        std::vector<std::uint32_t> seeThrough;
    };
    std::unordered_map<const Image*, Entry> _entries;
};

}  // namespace engine
