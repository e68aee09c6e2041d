/*
 * Owns one vertex array name, created on construction and deleted once: moving hands it over and
 * leaves 0 behind, which the destructor skips.
 */
#include "engine/render/gl/GlVertexArray.h"

#include <GLES3/gl3.h>

#include <utility>

namespace engine {

GlVertexArray::GlVertexArray() {
    glGenVertexArrays(1, &_id);
}

GlVertexArray::~GlVertexArray() {
    if (_id != 0) glDeleteVertexArrays(1, &_id);
}

GlVertexArray::GlVertexArray(GlVertexArray&& other) noexcept : _id(std::exchange(other._id, 0u)) {}

GlVertexArray& GlVertexArray::operator=(GlVertexArray&& other) noexcept {
    // Without this check, self-assignment would delete the name and then keep it.
    if (this != &other) {
        if (_id != 0) glDeleteVertexArrays(1, &_id);
        _id = std::exchange(other._id, 0u);
    }
    return *this;
}

void GlVertexArray::Bind() const {
    glBindVertexArray(_id);
}

}  // namespace engine
