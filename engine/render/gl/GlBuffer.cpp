/*
 * Owns one GL buffer name and fills it either by replacing its storage to fit or by streaming into
 * storage that keeps its largest size.
 */
#include "engine/render/gl/GlBuffer.h"

#include <GLES3/gl3.h>

#include <utility>

namespace engine {

GlBuffer::GlBuffer(unsigned target) : _target(target) {
    glGenBuffers(1, &_id);
}

GlBuffer::~GlBuffer() {
    if (_id != 0) glDeleteBuffers(1, &_id);
}

// The source is left with name 0, which its destructor skips, so the name is deleted once.
GlBuffer::GlBuffer(GlBuffer&& other) noexcept
    : _target(other._target),
      _id(std::exchange(other._id, 0u)),
      _size(std::exchange(other._size, 0)) {}

GlBuffer& GlBuffer::operator=(GlBuffer&& other) noexcept {
    if (this != &other) {
        if (_id != 0) glDeleteBuffers(1, &_id);
        _target = other._target;
        _id = std::exchange(other._id, 0u);
        _size = std::exchange(other._size, 0);
    }
    return *this;
}

void GlBuffer::Bind() const {
    glBindBuffer(_target, _id);
}

void GlBuffer::Upload(const void* data, std::size_t bytes) {
    Bind();
    glBufferData(_target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    _size = bytes;
}

void GlBuffer::Stream(const void* data, std::size_t bytes) {
    Bind();
    // Streaming does not shrink the storage: after 100 bytes, a 40-byte stream allocates 100 again
    // and fills the first 40.
    if (bytes > _size) _size = bytes;
    glBufferData(_target, static_cast<GLsizeiptr>(_size), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(_target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine
