/*
 * Wraps a GL sampler object whose wrap mode is chosen at construction and applies to both axes.
 */
#include "engine/render/gl/GlSampler.h"

#include <GLES3/gl3.h>

#include <utility>

namespace engine {

GlSampler::GlSampler(bool repeat) {
    glGenSamplers(1, &_id);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(_id, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(_id, GL_TEXTURE_WRAP_T, wrap);
    // A plain linear minifying filter reads the base level only, so textures need no mipmaps.
    glSamplerParameteri(_id, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(_id, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

GlSampler::~GlSampler() {
    if (_id != 0) glDeleteSamplers(1, &_id);
}

GlSampler::GlSampler(GlSampler&& other) noexcept : _id(std::exchange(other._id, 0u)) {}

GlSampler& GlSampler::operator=(GlSampler&& other) noexcept {
    if (this != &other) {
        if (_id != 0) glDeleteSamplers(1, &_id);
        _id = std::exchange(other._id, 0u);
    }
    return *this;
}

// While bound, the sampler's settings override the filter and wrap parameters of the texture on
// that unit.
void GlSampler::Bind(int unit) const {
    glBindSampler(static_cast<GLuint>(unit), _id);
}

}  // namespace engine
