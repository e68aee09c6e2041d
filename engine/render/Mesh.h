#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

// Triangles on the CPU: per-vertex position, normal, colour and texture
// coordinate (0,0 top-left), indices, and sub-meshes (index ranges that each
// take one material of a renderer). Immutable once made: build it with
// MeshBuilder or the constructor and share it as std::shared_ptr<const Mesh>;
// the renderer uploads it once.
//
// Front faces wind so that cross(b - a, c - a) points along the face's normal.
class Mesh {
public:
    struct SubMesh {
        std::uint32_t firstIndex{0};
        std::uint32_t indexCount{0};
    };
    struct Vertices {
        std::vector<Vector3> positions{};
        // Each may be empty (then up, white, zero) or as long as `positions`.
        std::vector<Vector3> normals{};
        std::vector<Color> colors{};
        std::vector<Vector2> uvs{};
    };

    Mesh() = default;
    // Empty sub-mesh list: one sub-mesh over all indices. Mismatched array
    // sizes or indices past the last vertex are a programming error: logged,
    // and the mesh stays empty.
    Mesh(Vertices vertices, std::vector<std::uint32_t> indices,
         std::vector<SubMesh> subMeshes = {});

    [[nodiscard]] const std::vector<Vector3>& Positions() const noexcept {
        return _vertices.positions;
    }
    [[nodiscard]] const std::vector<Vector3>& Normals() const noexcept { return _vertices.normals; }
    [[nodiscard]] const std::vector<Color>& Colors() const noexcept { return _vertices.colors; }
    [[nodiscard]] const std::vector<Vector2>& Uvs() const noexcept { return _vertices.uvs; }
    [[nodiscard]] const std::vector<std::uint32_t>& Indices() const noexcept { return _indices; }
    [[nodiscard]] const std::vector<SubMesh>& SubMeshes() const noexcept { return _subMeshes; }
    [[nodiscard]] int SubMeshCount() const noexcept { return static_cast<int>(_subMeshes.size()); }
    [[nodiscard]] std::size_t VertexCount() const noexcept { return _vertices.positions.size(); }
    [[nodiscard]] std::size_t TriangleCount() const noexcept { return _indices.size() / 3; }
    // Local-space box around every vertex.
    [[nodiscard]] const Bounds& GetBounds() const noexcept { return _bounds; }

private:
    Vertices _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    Bounds _bounds;
};

}  // namespace engine
