#pragma once

#include <cstddef>

namespace engine {

// Attribute locations shared by every built-in shader's vertex stage.
struct VertexLayout {
    static constexpr unsigned kPosition = 0;
    static constexpr unsigned kNormal = 1;
    static constexpr unsigned kColor = 2;
    static constexpr unsigned kUv = 3;
    static constexpr unsigned kModel = 4;  // four columns: 4..7
    static constexpr unsigned kInstanceColor = 8;
    static constexpr unsigned kInstanceParams = 9;

    // How an attribute's components are stored: floats, or bytes read as 0..1.
    enum class Components { Float, UnitBytes };

    // A byte offset into the bound buffer, as glVertexAttribPointer takes it.
    [[nodiscard]] static const void* Offset(std::size_t bytes) {
        return reinterpret_cast<const void*>(bytes);
    }
    // Enables a per-vertex attribute of the bound vertex array, read from the bound buffer.
    static void Enable(unsigned location, int count, Components components, std::size_t stride,
                       std::size_t offset);
};

}  // namespace engine
