/*
 * Streams CPU-built triangles through one vertex buffer and draws ranges of it without instancing.
 * The constructor fixes the layout once, Upload packs and replaces the vertices, and Draw then
 * picks a range of what was last uploaded. Attributes the vertices do not carry are given constant
 * values at draw time.
 */
#include "engine/render/gl/GlQuadStream.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "engine/render/ColorBytes.h"
#include "engine/render/gl/VertexLayout.h"

namespace engine {
namespace {

// Takes 24 bytes: position at 0, uv at 12 and colour at 20.
struct PackedVertex {
    float position[3];
    float uv[2];
    std::uint8_t color[4];
};

}  // namespace

GlQuadStream::GlQuadStream() : _vertices(GL_ARRAY_BUFFER) {
    _vertexArray.Bind();
    // The attribute pointers capture the buffer bound now. Upload later renews that buffer's
    // storage under the same name, so they need not be set again.
    _vertices.Bind();
    using Components = VertexLayout::Components;
    constexpr std::size_t stride = sizeof(PackedVertex);
    VertexLayout::Enable(VertexLayout::kPosition, 3, Components::Float, stride,
                         offsetof(PackedVertex, position));
    VertexLayout::Enable(VertexLayout::kUv, 2, Components::Float, stride,
                         offsetof(PackedVertex, uv));
    VertexLayout::Enable(VertexLayout::kColor, 4, Components::UnitBytes, stride,
                         offsetof(PackedVertex, color));
    glBindVertexArray(0);
}

void GlQuadStream::Upload(std::span<const UiVertex> vertices) {
    std::vector<PackedVertex> packed(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const UiVertex& v = vertices[i];
        packed[i] = {{v.position.x, v.position.y, v.position.z},
                     {v.uv.x, v.uv.y},
                     {ChannelToByte(v.color.r), ChannelToByte(v.color.g), ChannelToByte(v.color.b),
                      ChannelToByte(v.color.a)}};
    }
    _vertices.Stream(packed.data(), packed.size() * sizeof(PackedVertex));
}

std::size_t GlQuadStream::Draw(std::size_t first, std::size_t count) const {
    // Fewer than three vertices make no triangle, so no GL state is touched.
    if (count < 3) return 0;
    _vertexArray.Bind();
    // The arrays the stream lacks read these constants instead: an identity
    // world matrix, a white instance colour, zero parameters.
    glVertexAttrib3f(VertexLayout::kNormal, 0.0f, 0.0f, -1.0f);
    // Writes one column of the identity per pass: column 1 becomes (0, 1, 0, 0). Constant
    // attribute values belong to the context, not to the vertex array, so they are set on every
    // draw.
    for (unsigned column = 0; column < 4; ++column) {
        glVertexAttrib4f(VertexLayout::kModel + column, column == 0 ? 1.0f : 0.0f,
                         column == 1 ? 1.0f : 0.0f, column == 2 ? 1.0f : 0.0f,
                         column == 3 ? 1.0f : 0.0f);
    }
    glVertexAttrib4f(VertexLayout::kInstanceColor, 1.0f, 1.0f, 1.0f, 1.0f);
    glVertexAttrib4f(VertexLayout::kInstanceParams, 0.0f, 0.0f, 0.0f, 0.0f);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    return count / 3;
}

}  // namespace engine
