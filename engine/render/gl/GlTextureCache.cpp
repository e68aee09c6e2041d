/*
 * Looks images up by address, uploading on first use or a changed version, with one 1 by 1 texture
 * standing in for null or empty images.
 */
#include "engine/render/gl/GlTextureCache.h"

namespace engine {

GlTextureCache::GlTextureCache() : _white(Image(1, 1, Color{})) {}

const GlTexture& GlTextureCache::Get(const std::shared_ptr<const Image>& image) {
    if (!image || image->Width() == 0 || image->Height() == 0) return _white;
    Entry& entry = _entries[image.get()];
    // A new image can reuse a freed one's address; the expired weak pointer exposes the stale
    // entry.
    if (!entry.gpu || entry.image.expired()) {
        entry.image = image;
        entry.version = image->Version();
        entry.gpu = std::make_unique<GlTexture>(*image);
    } else if (entry.version != image->Version()) {
        entry.version = image->Version();
        entry.gpu->Update(*image);
    }
    return *entry.gpu;
}

void GlTextureCache::Prune() {
    std::erase_if(_entries, [](const auto& item) { return item.second.image.expired(); });
}

}  // namespace engine
