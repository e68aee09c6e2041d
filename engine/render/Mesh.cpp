/*
 * Checks caller-supplied arrays and turns them into an immutable mesh. The constructor works on
 * its by-value arguments and moves them into the members only after every check has passed, so a
 * rejected input leaves the mesh empty, not half built.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

// An empty array grows to `count` copies of `fill`; any other must already match, so 3 normals for
// 4 vertices fail.
template <class T>
bool FillOrCheck(std::vector<T>& values, std::size_t count, const T& fill) {
    if (values.empty()) values.assign(count, fill);
    return values.size() == count;
}

}  // namespace

Mesh::Mesh(Vertices vertices, std::vector<std::uint32_t> indices, std::vector<SubMesh> subMeshes) {
    const std::size_t count = vertices.positions.size();
    const bool sizesMatch = FillOrCheck(vertices.normals, count, Vector3{0.0f, 1.0f, 0.0f}) &&
                            FillOrCheck(vertices.colors, count, Color{}) &&
                            FillOrCheck(vertices.uvs, count, Vector2{0.0f});
    if (!sizesMatch || indices.size() % 3 != 0) {
        Log::Error("[Mesh] vertex arrays differ in length or indices are not whole triangles");
        return;
    }
    if (std::any_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i >= count; })) {
        Log::Error("[Mesh] an index points past the last of " + std::to_string(count) +
                   " vertices");
        return;
    }
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<std::uint32_t>(indices.size())});
    for (const SubMesh& sub : subMeshes) {
        // Widened before adding, so that where size_t has 64 bits a large sum cannot wrap round
        // and pass.
        if (std::size_t{sub.firstIndex} + sub.indexCount > indices.size()) {
            Log::Error("[Mesh] a sub-mesh reaches past the index list");
            return;
        }
    }
    if (count > 0) {
        // Starting from a real vertex keeps the origin out of the box of a mesh that lies away
        // from it.
        _bounds = {vertices.positions.front(), vertices.positions.front()};
        for (const Vector3& p : vertices.positions) {
            _bounds.min = glm::min(_bounds.min, p);
            _bounds.max = glm::max(_bounds.max, p);
        }
    }
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    _subMeshes = std::move(subMeshes);
}

}  // namespace engine
