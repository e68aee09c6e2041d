/*
 * Points one attribute of the bound vertex array at interleaved data in the bound buffer, so both
 * must be bound before the call.
 */
#include "engine/render/gl/VertexLayout.h"

#include <GLES3/gl3.h>

namespace engine {

void VertexLayout::Enable(unsigned location, int count, Components components, std::size_t stride,
                          std::size_t offset) {
    glEnableVertexAttribArray(location);
    if (components == Components::UnitBytes) {
        // GL_TRUE scales bytes to fractions: 255 arrives as 1.0, 51 as 0.2.
        glVertexAttribPointer(location, count, GL_UNSIGNED_BYTE, GL_TRUE,
                              static_cast<GLsizei>(stride), Offset(offset));
    } else {
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              Offset(offset));
    }
}

}  // namespace engine
