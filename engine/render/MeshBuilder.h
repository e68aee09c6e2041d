#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshShape.h"

namespace engine {

// Combines primitive shapes into one mesh: each shape keeps its colour as
// vertex colour and lands in the sub-mesh it names, so a whole
// model (with a material per part) is one mesh and one draw per material.
class MeshBuilder {
public:
    MeshBuilder& Add(const MeshShape& shape);
    MeshBuilder& Add(std::span<const MeshShape> shapes);
    // The mesh of everything added so far; sub-meshes run from 0 to the
    // highest index any shape named (unnamed ones in between stay empty).
    [[nodiscard]] std::shared_ptr<const Mesh> Build() const;

    [[nodiscard]] static std::shared_ptr<const Mesh> FromShapes(std::span<const MeshShape> shapes);

private:
    Mesh::Vertices _vertices;
    std::vector<std::vector<std::uint32_t>> _subMeshIndices;
};

}  // namespace engine
