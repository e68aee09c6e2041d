#pragma once

#include "engine/render/Image.h"

namespace engine {

// An RGBA8 2-D texture uploaded from an Image (rows top to bottom, so texture
// coordinate (0, 0) is the image's top-left). Move-only. Sampling state lives
// in GlSampler, so one texture can be read clamped by the UI and repeated by a
// material.
class GlTexture {
public:
    explicit GlTexture(const Image& image);
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Uploads the image's pixels again (the size may have changed).
    void Update(const Image& image);
    void Bind(int unit) const;

private:
    unsigned _id{0};
    int _width{0};
    int _height{0};
};

}  // namespace engine
