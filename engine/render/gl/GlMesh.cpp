/*
 * Packs a mesh into interleaved vertices, uploads them with the indices once, and draws sub-meshes
 * from them by instanced calls. The constructor records the vertex layout and the index buffer in
 * the vertex array, so a draw only has to bind that array. The instance attributes are merely
 * enabled there; Draw points them into the caller's buffer each time, which must already hold the
 * instance data.
 */
#include "engine/render/gl/GlMesh.h"

#include <GLES3/gl3.h>

#include <cstdint>

#include "engine/render/ColorBytes.h"
#include "engine/render/gl/VertexLayout.h"

namespace engine {
namespace {

// Takes 36 bytes: position at 0, normal at 12, colour at 24 and uv at 28. Colours shrink to one
// byte a channel.
struct PackedVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float uv[2];
};

}  // namespace

GlMesh::GlMesh(const Mesh& mesh)
    : _vertices(GL_ARRAY_BUFFER), _indices(GL_ELEMENT_ARRAY_BUFFER), _subMeshes(mesh.SubMeshes()) {
    std::vector<PackedVertex> packed(mesh.VertexCount());
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const Vector3& p = mesh.Positions()[i];
        const Vector3& n = mesh.Normals()[i];
        const Color& c = mesh.Colors()[i];
        const Vector2& uv = mesh.Uvs()[i];
        packed[i] = {
            {p.x, p.y, p.z},
            {n.x, n.y, n.z},
            {ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)},
            {uv.x, uv.y}};
    }
    // Bound before the uploads because the attribute pointers and the index buffer binding are
    // stored in whichever vertex array is current.
    _vertexArray.Bind();
    _vertices.Upload(packed.data(), packed.size() * sizeof(PackedVertex));
    using Components = VertexLayout::Components;
    constexpr std::size_t stride = sizeof(PackedVertex);
    VertexLayout::Enable(VertexLayout::kPosition, 3, Components::Float, stride,
                         offsetof(PackedVertex, position));
    VertexLayout::Enable(VertexLayout::kNormal, 3, Components::Float, stride,
                         offsetof(PackedVertex, normal));
    VertexLayout::Enable(VertexLayout::kColor, 4, Components::UnitBytes, stride,
                         offsetof(PackedVertex, color));
    VertexLayout::Enable(VertexLayout::kUv, 2, Components::Float, stride,
                         offsetof(PackedVertex, uv));
    for (unsigned attribute = VertexLayout::kModel; attribute <= VertexLayout::kInstanceParams;
         ++attribute) {
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    _indices.Upload(mesh.Indices().data(), mesh.Indices().size() * sizeof(std::uint32_t));
    // Unbound so that a later index buffer bind does not replace the one recorded here.
    glBindVertexArray(0);
}

std::size_t GlMesh::Draw(int subMesh, const GlBuffer& instances, std::size_t firstInstance,
                         int count) const {
    if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= _subMeshes.size() || count <= 0)
        return 0;
    const Mesh::SubMesh& range = _subMeshes[static_cast<std::size_t>(subMesh)];
    if (range.indexCount == 0) return 0;
    _vertexArray.Bind();
    // NOTE: GLES 3.0 has no base-instance draws, so the instance attributes
    // are re-pointed at this batch's slice of the shared buffer.
    instances.Bind();
    // An instance takes 96 bytes, so with firstInstance 10 the matrix starts at byte 960, its
    // second column at 976, the colour at 1024 and the parameters at 1040.
    const std::size_t base = firstInstance * kInstanceStride;
    constexpr auto stride = static_cast<GLsizei>(kInstanceStride);
    for (unsigned column = 0; column < 4; ++column) {
        glVertexAttribPointer(VertexLayout::kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              VertexLayout::Offset(base + column * 4 * sizeof(float)));
    }
    glVertexAttribPointer(VertexLayout::kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          VertexLayout::Offset(base + 16 * sizeof(float)));
    glVertexAttribPointer(VertexLayout::kInstanceParams, 4, GL_FLOAT, GL_FALSE, stride,
                          VertexLayout::Offset(base + 20 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                            VertexLayout::Offset(range.firstIndex * sizeof(std::uint32_t)), count);
    // A range of 36 indices drawn 5 times counts as 12 * 5 = 60 triangles.
    return static_cast<std::size_t>(range.indexCount / 3) * static_cast<std::size_t>(count);
}

}  // namespace engine
