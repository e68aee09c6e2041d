/*
 * Owns one GL texture name and its storage: construction generates the name and uploads through
 * Update, which later calls reuse to refresh the pixels under the same name.
 */
#include "engine/render/gl/GlTexture.h"

#include <GLES3/gl3.h>

#include <utility>

namespace engine {

GlTexture::GlTexture(const Image& image) {
    glGenTextures(1, &_id);
    Update(image);
}

GlTexture::~GlTexture() {
    if (_id != 0) glDeleteTextures(1, &_id);
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : _id(std::exchange(other._id, 0u)), _width(other._width), _height(other._height) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    if (this != &other) {
        if (_id != 0) glDeleteTextures(1, &_id);
        _id = std::exchange(other._id, 0u);
        _width = other._width;
        _height = other._height;
    }
    return *this;
}

void GlTexture::Update(const Image& image) {
    // Binds on whichever unit is active, so it replaces the texture bound there.
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A fresh texture is 0 by 0, so a first 64 by 32 image allocates storage; a second of that
    // size only overwrites it.
    if (image.Width() == _width && image.Height() == _height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.Pixels().data());
        return;
    }
    _width = image.Width();
    _height = image.Height();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Pixels().data());
}

void GlTexture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, _id);
}

}  // namespace engine
