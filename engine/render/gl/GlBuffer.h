#pragma once

#include <cstddef>

namespace engine {

// A GL buffer object (vertex, index or instance data). Move-only; deletes its
// name on destruction. Needs the GL context that was current when it was made.
class GlBuffer {
public:
    // `target` is the GL binding point (GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER).
    explicit GlBuffer(unsigned target);
    ~GlBuffer();
    GlBuffer(GlBuffer&& other) noexcept;
    GlBuffer& operator=(GlBuffer&& other) noexcept;
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;

    void Bind() const;
    // Replaces the whole contents; for data that rarely changes.
    void Upload(const void* data, std::size_t bytes);
    // Replaces the contents each frame: the old storage is orphaned so the
    // driver need not wait for draws that still read it.
    void Stream(const void* data, std::size_t bytes);
    [[nodiscard]] std::size_t Size() const noexcept { return _size; }

private:
    unsigned _target{0};
    unsigned _id{0};
    std::size_t _size{0};
};

}  // namespace engine
