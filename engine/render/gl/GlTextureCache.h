#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Image.h"
#include "engine/render/gl/GlTexture.h"

namespace engine {

// GPU copies of images, keyed by the image and re-uploaded when its Version
// changes (a glyph atlas that grew, a picture drawn into).
class GlTextureCache {
public:
    GlTextureCache();

    // The image's texture, or a white one for a null image.
    const GlTexture& Get(const std::shared_ptr<const Image>& image);
    // Drops the copies of freed images.
    void Prune();

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        std::uint64_t version{0};
        std::unique_ptr<GlTexture> gpu;
    };
    GlTexture _white;
    std::unordered_map<const Image*, Entry> _entries;
};

}  // namespace engine
