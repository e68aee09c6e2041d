/*
 * Generates primitive shapes and merges them into one set of vertices with a list of indices per
 * sub-mesh. Add builds a Part around the origin, poses it, appends its vertices and shifts its
 * triangles past the vertices already there. Build joins the index lists in sub-mesh order and
 * hands everything to Mesh, which checks it. The flat-sided shapes and the rounded box share
 * FaceGrid. The generators need not agree on winding, because Add turns each triangle to face its
 * normals.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// One shape before it is placed: positions, normals, uvs and triangles.
struct Part {
    // Vertex pushes to all three vertex arrays, which keeps them parallel. `triangles` counts from
    // this part's own first vertex, three indices per triangle, until Add shifts them.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> triangles;

    // The index the next vertex will get; read it before adding vertices to have the base for
    // their triangles.
    [[nodiscard]] std::uint32_t Next() const {
        return static_cast<std::uint32_t>(positions.size());
    }
    void Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        triangles.insert(triangles.end(), {a, b, c});
    }
};

constexpr Vector3 kFaceNormals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                     {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};

// The face's "up" as a viewer facing it sees it: +y on the sides, +z on the top and bottom.
Vector3 FaceUp(Vector3 normal) {
    return std::abs(normal.y) > 0.5f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
}
// In the engine's left-handed frame, right = cross(up, forward) for a viewer looking along -normal.
Vector3 FaceRight(Vector3 normal) {
    // For the +z face this is cross(+y, -z) = -x, and for the top face cross(+z, -y) = +x.
    return glm::cross(FaceUp(normal), -normal);
}

// A grid over one face of the box with half extents `half`, at the given
// coordinates along the face's right and up axes; `bend` moves each grid point
// (and sets its normal) to round the edges, or leaves it flat.
template <class Bend>
void FaceGrid(Part& part, Vector3 normal, Vector3 half, const std::vector<float>& across,
              const std::vector<float>& upward, Bend bend) {
    const Vector3 right = FaceRight(normal);
    const Vector3 up = FaceUp(normal);
    // The absolute axes pick one component of `half` whatever their sign: the -x face gets
    // halfRight = half.z and halfUp = half.y.
    const float halfRight = glm::dot(glm::abs(right), half);
    const float halfUp = glm::dot(glm::abs(up), half);
    const Vector3 face = normal * glm::dot(glm::abs(normal), half);
    const std::uint32_t first = part.Next();
    for (float v : upward) {
        for (float u : across) {
            Vector3 position = face + right * u + up * v;
            Vector3 bentNormal = normal;
            bend(position, bentNormal);
            // The uv comes from the flat grid coordinates, not the bent position, so it still runs
            // from 0 to 1 across a rounded face. The second component is flipped to put 0 at the
            // top edge, where v equals halfUp.
            part.Vertex(position, bentNormal,
                        {(u + halfRight) / (2.0f * halfRight), (halfUp - v) / (2.0f * halfUp)});
        }
    }
    const auto columns = static_cast<std::uint32_t>(across.size());
    for (std::uint32_t row = 0; row + 1 < upward.size(); ++row) {
        for (std::uint32_t column = 0; column + 1 < columns; ++column) {
            // Rows follow each other from the bottom up. A 2 by 2 grid starting at 0 gives (0, 1,
            // 3) and (0, 3, 2), which wind against the face normal until Add swaps them.
            const std::uint32_t a = first + row * columns + column;
            part.Triangle(a, a + 1, a + columns + 1);
            part.Triangle(a, a + columns + 1, a + columns);
        }
    }
}

// Faces share no vertices: each has its own four, 24 in all, so every corner can carry the flat
// normal of its face.
Part UnitBox() {
    Part part;
    const std::vector<float> corners{-0.5f, 0.5f};
    for (const Vector3& normal : kFaceNormals) {
        FaceGrid(part, normal, Vector3{0.5f}, corners, corners, [](Vector3&, Vector3&) {});
    }
    return part;
}

// Grid coordinates along a side of half length `half`: the flat middle plus
// `segments` steps over each rounded edge, spaced so the bend turns by equal angles.
std::vector<float> RoundedCoordinates(float half, float radius, int segments) {
    // With half 0.5, radius 0.1 and two segments the first loop gives -0.5, -0.441, -0.4 and the
    // second 0.4, 0.441, 0.5. When the radius equals `half`, the two middle values meet at 0 and
    // the cells between them have no area.
    std::vector<float> result;
    const float quarter = glm::quarter_pi<float>();
    for (int i = 0; i <= segments; ++i) {
        const float angle =
            quarter * static_cast<float>(segments - i) / static_cast<float>(segments);
        result.push_back(-half + radius - radius * std::tan(angle));
    }
    for (int i = 0; i <= segments; ++i) {
        const float angle = quarter * static_cast<float>(i) / static_cast<float>(segments);
        result.push_back(half - radius + radius * std::tan(angle));
    }
    return result;
}

// Built at its real size, because stretching a unit version would turn the round edges into
// elliptical ones; Add therefore leaves the scale out for this kind.
Part RoundedBox(Vector3 size, float radius, int segments) {
    const Vector3 half = size * 0.5f;
    radius = std::clamp(radius, 1e-4f, std::min({half.x, half.y, half.z}));
    const Vector3 inner = half - radius;
    Part part;
    for (const Vector3& normal : kFaceNormals) {
        const Vector3 right = glm::abs(FaceRight(normal));
        const Vector3 up = glm::abs(FaceUp(normal));
        FaceGrid(part, normal, half, RoundedCoordinates(glm::dot(right, half), radius, segments),
                 RoundedCoordinates(glm::dot(up, half), radius, segments),
                 [&](Vector3& position, Vector3& bentNormal) {
                     // The nearest point of the inner box is the centre of the rounding. With half
                     // 0.5 and radius 0.1, the grid point (0.5, 0.5, 0) has its core at (0.4, 0.4,
                     // 0), so its normal is (0.707, 0.707, 0) and it moves to about (0.471, 0.471,
                     // 0). The neighbouring face bends its own edge to the same place, so the two
                     // meet without a gap.
                     const Vector3 core = glm::clamp(position, -inner, inner);
                     const Vector3 offset = position - core;
                     const float length = glm::length(offset);
                     // A point on its core has no direction to normalize; it keeps the flat
                     // normal.
                     if (length < 1e-6f) return;
                     bentNormal = offset / length;
                     position = core + bentNormal * radius;
                 });
    }
    return part;
}

Part UnitCylinder(int segments) {
    Part part;
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    // Runs one step past the last segment: the first column is repeated at the seam, where u must
    // be both 0 and 1.
    for (int i = 0; i <= segments; ++i) {
        const Vector3 normal{std::cos(step * static_cast<float>(i)), 0.0f,
                             std::sin(step * static_cast<float>(i))};
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        part.Vertex(normal * 0.5f + Vector3{0, 0.5f, 0}, normal, {u, 0.0f});
        part.Vertex(normal * 0.5f - Vector3{0, 0.5f, 0}, normal, {u, 1.0f});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        // Each column added a top vertex and then a bottom one, so column i starts at i * 2.
        const std::uint32_t a = i * 2;
        part.Triangle(a, a + 1, a + 3);
        part.Triangle(a, a + 3, a + 2);
    }
    // The caps need vertices of their own, since their normals run along y while those of the wall
    // point outwards.
    for (const float y : {0.5f, -0.5f}) {
        const Vector3 normal{0, y * 2.0f, 0};
        const std::uint32_t centre = part.Next();
        part.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            const float c = std::cos(step * static_cast<float>(i));
            const float s = std::sin(step * static_cast<float>(i));
            part.Vertex({c * 0.5f, y, s * 0.5f}, normal, {0.5f + c * 0.5f, 0.5f - s * 0.5f});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            // The rim has no repeated vertex, so the last wedge wraps: with 16 segments, i = 15
            // joins rim vertex 15 to 0. Both caps wind the same way, towards -y, and Add swaps the
            // triangles of the top one.
            const std::uint32_t next = (i + 1) % static_cast<std::uint32_t>(segments);
            part.Triangle(centre, centre + 1 + i, centre + 1 + next);
        }
    }
    return part;
}

Part UnitSphere(int segments) {
    Part part;
    // At least two rings, so that there is a row at the equator between the poles: 16 segments
    // give 8 rings, 3 give 2.
    const int rings = std::max(segments / 2, 2);
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        for (int i = 0; i <= segments; ++i) {
            const float azimuth =
                glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            const Vector3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                 std::sin(polar) * std::sin(azimuth)};
            part.Vertex(normal * 0.5f, normal,
                        {static_cast<float>(i) / static_cast<float>(segments),
                         static_cast<float>(ring) / static_cast<float>(rings)});
        }
    }
    // Each row repeats its first vertex at the end for the uv seam. 16 segments make 17 columns,
    // and 8 rings need 9 rows, the poles included.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t a = ring * columns + i;
            // The rows at the poles shrink to a point: one triangle per step there.
            if (ring != 0) part.Triangle(a, a + 1, a + columns + 1);
            if (ring + 1 != static_cast<std::uint32_t>(rings))
                part.Triangle(a, a + columns + 1, a + columns);
        }
    }
    return part;
}

Part UnitRectangle(Vector3 normal) {
    Part part;
    const std::vector<float> corners{-0.5f, 0.5f};
    // Unit sides on the rectangle's own axes; the face itself sits on the origin plane.
    const Vector3 half = Vector3{0.5f} - glm::abs(normal) * 0.5f;
    // `half` is zero along the normal, (0.5, 0.5, 0) for a quad, so FaceGrid adds no offset
    // towards the viewer.
    FaceGrid(part, normal, half, corners, corners, [](Vector3&, Vector3&) {});
    return part;
}

// Zero and negative counts both select the fallback.
int SegmentsOr(int segments, int fallback) {
    return segments > 0 ? segments : fallback;
}

}  // namespace

MeshBuilder& MeshBuilder::Add(const MeshShape& shape) {
    Part part;
    bool scaled = true;
    switch (shape.kind) {
        case MeshShape::Kind::Box:
            part = UnitBox();
            break;
        case MeshShape::Kind::RoundedBox:
            part = RoundedBox(shape.size, shape.radius, SegmentsOr(shape.segments, 2));
            scaled = false;
            break;
        case MeshShape::Kind::Cylinder:
            // Fewer than three sides would enclose no area.
            part = UnitCylinder(std::max(SegmentsOr(shape.segments, 16), 3));
            break;
        case MeshShape::Kind::Sphere:
            part = UnitSphere(std::max(SegmentsOr(shape.segments, 16), 3));
            break;
        case MeshShape::Kind::Quad:
            part = UnitRectangle({0, 0, -1});
            break;
        case MeshShape::Kind::Plane:
            part = UnitRectangle({0, 1, 0});
            break;
    }
    const Quaternion rotation = EulerToQuaternion(shape.rotation);
    Matrix4 pose = glm::translate(Matrix4(1.0f), shape.position) * glm::mat4_cast(rotation);
    glm::mat3 normalMatrix = glm::mat3_cast(rotation);
    if (scaled) {
        // The scale multiplies on the right, so a vertex is scaled first, then rotated, then
        // moved.
        pose = glm::scale(pose, shape.size);
        // Normals take the inverse scale. A flat side (a quad's zero depth)
        // must not divide by zero: its normals run along that axis anyway.
        const Vector3 inverse =
            glm::mix(1.0f / shape.size, Vector3{1.0f}, glm::equal(shape.size, Vector3{0.0f}));
        // A size of (2, 1, 1) gives the inverse (0.5, 1, 1), which keeps the normals of a
        // stretched sphere perpendicular to its surface. Their length changes, hence the normalize
        // below.
        normalMatrix = normalMatrix * glm::mat3(glm::scale(Matrix4(1.0f), inverse));
    }

    // Must be read before the vertices are appended: index 0 of the part becomes `first`.
    const auto first = static_cast<std::uint32_t>(_vertices.positions.size());
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        _vertices.positions.push_back(Vector3(pose * Vector4(part.positions[i], 1.0f)));
        _vertices.normals.push_back(glm::normalize(normalMatrix * part.normals[i]));
        _vertices.colors.push_back(shape.color);
        _vertices.uvs.push_back(part.uvs[i]);
    }
    const auto sub = static_cast<std::size_t>(std::max(shape.subMesh, 0));
    // Naming sub-mesh 3 first also creates 0 to 2 as empty lists, so a list's position stays its
    // sub-mesh number. The resize can move the lists, so the reference below is taken after it.
    if (_subMeshIndices.size() <= sub) _subMeshIndices.resize(sub + 1);
    std::vector<std::uint32_t>& indices = _subMeshIndices[sub];
    for (std::size_t t = 0; t < part.triangles.size(); t += 3) {
        std::uint32_t a = first + part.triangles[t];
        std::uint32_t b = first + part.triangles[t + 1];
        std::uint32_t c = first + part.triangles[t + 2];
        // Wind every triangle to face its normals; this also undoes the mirror
        // of a negative size.
        const auto& p = _vertices.positions;
        const auto& n = _vertices.normals;
        // For a unit quad facing -z, the corners (0, 1, 3) give a cross product of (0, 0, 1)
        // against a normal sum of (0, 0, -3). The dot product is -3, so the triangle becomes (0,
        // 3, 1). A triangle without area gives 0 and stays as it is.
        const Vector3 facing = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::dot(facing, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    return *this;
}

MeshBuilder& MeshBuilder::Add(std::span<const MeshShape> shapes) {
    for (const MeshShape& shape : shapes) Add(shape);
    return *this;
}

std::shared_ptr<const Mesh> MeshBuilder::Build() const {
    std::vector<std::uint32_t> indices;
    std::vector<Mesh::SubMesh> subMeshes;
    for (const auto& sub : _subMeshIndices) {
        // The range is recorded before its indices are appended, while the size is still its
        // start: lists of 36 and 6 indices give {0, 36} and {36, 6}.
        subMeshes.push_back(
            {static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(sub.size())});
        indices.insert(indices.end(), sub.begin(), sub.end());
    }
    if (subMeshes.empty()) subMeshes.push_back({});
    // The vertices are copied, not moved, so the builder can take more shapes and build again.
    return std::make_shared<const Mesh>(_vertices, std::move(indices), std::move(subMeshes));
}

std::shared_ptr<const Mesh> MeshBuilder::FromShapes(std::span<const MeshShape> shapes) {
    return MeshBuilder().Add(shapes).Build();
}

}  // namespace engine
