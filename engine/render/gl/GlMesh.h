#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlBuffer.h"
#include "engine/render/gl/GlVertexArray.h"

namespace engine {

// A mesh's vertices and indices on the GPU, drawn instanced: the per-instance
// attributes (world matrix, colour, parameters) come from a shared buffer.
class GlMesh {
public:
    // Bytes of one instance in the instance buffer: a 4x4 matrix and eight floats.
    static constexpr std::size_t kInstanceStride = (16 + 8) * sizeof(float);

    explicit GlMesh(const Mesh& mesh);

    // Draws `count` instances of a sub-mesh whose data starts `firstInstance`
    // instances into `instances`. Returns the triangles drawn.
    std::size_t Draw(int subMesh, const GlBuffer& instances, std::size_t firstInstance,
                     int count) const;

private:
    GlVertexArray _vertexArray;
    GlBuffer _vertices;
    GlBuffer _indices;
    std::vector<Mesh::SubMesh> _subMeshes;
};

}  // namespace engine
