/*
 * Checks the meshes built from shape descriptions: where they lie, which way they face, and how
 * colours and sub-meshes survive merging. Each ShapeCase pairs one shape with the box it should
 * fill, and the parameterised tests build the mesh anew from it, so a new row is checked for both
 * extent and orientation. The remaining tests cover texture orientation, the joining of several
 * shapes into one mesh, and what Mesh does with vertex data that does not fit together.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/MeshBuilder.h"
#include "tests/CaseName.h"

namespace engine {
namespace {

using Kind = MeshShape::Kind;

// One row of the table below. The expected box is in the space the shape's position and rotation
// place it in, not the shape's own.
struct ShapeCase {
    std::string name;
    MeshShape shape;
    Bounds expected;
    bool flat;  // a quad or plane: every normal is the shape's facing
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so a failing case
// shows its name instead of a dump of the struct's bytes.
void PrintTo(const ShapeCase& shapeCase, std::ostream* out) {
    *out << shapeCase.name;
}

class MeshBuilderShapes : public testing::TestWithParam<ShapeCase> {};

// The triangle count is asserted first, because an empty mesh would make the bounds comparison
// meaningless. The tolerance absorbs rounding from the rotations and from the curved surfaces'
// trigonometry.
TEST_P(MeshBuilderShapes, FillTheirBoxAtTheirPose) {
    const auto mesh = MeshBuilder::FromShapes(std::vector<MeshShape>{GetParam().shape});
    ASSERT_GT(mesh->TriangleCount(), 0u);
    const Bounds& bounds = mesh->GetBounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min[axis], GetParam().expected.min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(bounds.max[axis], GetParam().expected.max[axis], 1e-4f) << "axis " << axis;
    }
}

// Back faces are culled, so a triangle wound against its normals would
// vanish; and normals that point inwards light the shape from behind.
TEST_P(MeshBuilderShapes, TrianglesAndNormalsFaceOutwards) {
    const auto mesh = MeshBuilder::FromShapes(std::vector<MeshShape>{GetParam().shape});
    // The shapes that are not flat are convex, so the direction from the centre of the box to a
    // point on the surface serves as a reference for outwards without knowing the shape.
    const Vector3 centre = GetParam().expected.Center();
    const auto& p = mesh->Positions();
    const auto& n = mesh->Normals();
    for (std::size_t v = 0; v < p.size(); ++v) {
        ASSERT_NEAR(glm::length(n[v]), 1.0f, 1e-4f);
        // A flat shape's centre lies in its own plane, so the dot product with the normal would be
        // about zero and prove nothing; its normals are checked for length alone here.
        if (!GetParam().flat) {
            ASSERT_GT(glm::dot(n[v], p[v] - centre), 0.0f) << "vertex " << v;
        }
    }
    const auto& indices = mesh->Indices();
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const Vector3 a = p[indices[t]], b = p[indices[t + 1]], c = p[indices[t + 2]];
        const Vector3 facing = glm::cross(b - a, c - a);
        // A triangle with next to no area, as can occur where a rounded surface closes up, has no
        // usable facing, so its winding cannot be judged.
        if (glm::length(facing) < 1e-8f) continue;
        // For a flat shape the winding is compared with the vertex normal, since the offset from
        // the centre is at right angles to the facing. Otherwise the triangle's centroid is
        // measured from the centre.
        const Vector3 outwards = GetParam().flat ? n[indices[t]] : (a + b + c) / 3.0f - centre;
        ASSERT_GT(glm::dot(facing, outwards), 0.0f) << "triangle " << t / 3;
    }
}

// The rows cover the cases that change extents or winding. A quarter turn about y swaps a 2 by 4
// footprint into 4 by 2, so x runs from -2 to 2. A negative size mirrors the box, which reverses
// the winding unless the builder makes up for it. A radius of 3 on a unit cube must not push the
// surface past half a unit. Segment counts of 4 and 8 put vertices on both axes of the
// cross-section, so the round shapes reach their full width exactly.
INSTANTIATE_TEST_SUITE_P(
    MeshBuilder, MeshBuilderShapes,
    testing::Values(
        ShapeCase{"Box",
                  {.kind = Kind::Box, .position = {1, 2, 3}, .size = {2, 1, 4}},
                  {{0, 1.5f, 1}, {2, 2.5f, 5}},
                  false},
        ShapeCase{"BoxTurnedQuarter",
                  {.kind = Kind::Box, .rotation = {0, 90, 0}, .size = {2, 1, 4}},
                  {{-2, -0.5f, -1}, {2, 0.5f, 1}},
                  false},
        ShapeCase{"BoxMirrored",
                  {.kind = Kind::Box, .size = {-1, 1, 1}},
                  {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                  false},
        ShapeCase{
            "RoundedBox",
            {.kind = Kind::RoundedBox, .position = {0, 1, 0}, .size = {1, 2, 0.5f}, .radius = 0.2f},
            {{-0.5f, 0, -0.25f}, {0.5f, 2, 0.25f}},
            false},
        ShapeCase{"RoundedBoxRadiusTooLarge",
                  {.kind = Kind::RoundedBox, .size = {1, 1, 1}, .radius = 3.0f},
                  {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                  false},
        ShapeCase{"Cylinder",
                  {.kind = Kind::Cylinder, .size = {1, 3, 1}, .segments = 8},
                  {{-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
                  false},
        ShapeCase{
            "CylinderLyingDown",
            {.kind = Kind::Cylinder, .rotation = {0, 0, 90}, .size = {1, 3, 1}, .segments = 4},
            {{-1.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}},
            false},
        ShapeCase{"Ellipsoid",
                  {.kind = Kind::Sphere, .size = {2, 1, 1}, .segments = 8},
                  {{-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}},
                  false},
        ShapeCase{"Quad",
                  {.kind = Kind::Quad, .position = {0, 0, 2}, .size = {2, 1, 0}},
                  {{-1, -0.5f, 2}, {1, 0.5f, 2}},
                  true},
        ShapeCase{"Plane",
                  {.kind = Kind::Plane, .size = {2, 0, 3}},
                  {{-1, 0, -1.5f}, {1, 0, 1.5f}},
                  true},
        ShapeCase{"PlaneStoodUp",
                  {.kind = Kind::Plane, .rotation = {-90, 0, 0}, .size = {2, 0, 3}},
                  {{-1, -1.5f, 0}, {1, 1.5f, 0}},
                  true}),
    CaseName());

// Uses the default size and pose, so the corners lie half a unit from the origin and the normals
// can be compared exactly.
TEST(MeshBuilder, QuadFacesTowardsMinusZAndPlaneUp) {
    const auto quad = MeshBuilder::FromShapes(std::vector<MeshShape>{{.kind = Kind::Quad}});
    const auto plane = MeshBuilder::FromShapes(std::vector<MeshShape>{{.kind = Kind::Plane}});
    for (const Vector3& normal : quad->Normals()) EXPECT_EQ(normal, Vector3(0, 0, -1));
    for (const Vector3& normal : plane->Normals()) EXPECT_EQ(normal, Vector3(0, 1, 0));
    // Texture (0, 0) is the top-left corner as a viewer facing the quad sees it.
    for (std::size_t v = 0; v < quad->VertexCount(); ++v) {
        // The corner at x -0.5, y 0.5 gives (0, 0) and the one at x 0.5, y -0.5 gives (1, 1): v
        // runs downwards while y runs up.
        const Vector2 uv = quad->Uvs()[v];
        EXPECT_EQ(uv, Vector2(quad->Positions()[v].x + 0.5f, 0.5f - quad->Positions()[v].y));
    }
}

// Red and blue leave the sub-mesh at its default of 0 and green asks for 2, so the count is the
// highest index plus one and sub-mesh 1 exists with no indices.
TEST(MeshBuilder, PartsKeepTheirColourAndSubMesh) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    const auto mesh = MeshBuilder::FromShapes(std::vector<MeshShape>{
        {.kind = Kind::Box, .color = red},
        {.kind = Kind::Sphere, .position = {0, 1, 0}, .color = green, .subMesh = 2},
        {.kind = Kind::Cylinder, .position = {0, 2, 0}, .color = blue}});
    ASSERT_EQ(mesh->SubMeshCount(), 3);
    EXPECT_EQ(mesh->SubMeshes()[1].indexCount, 0u) << "no shape named sub-mesh 1";

    // Walks the index range of one sub-mesh and lists the distinct vertex colours in the order
    // first met, so the comparisons below also check that shapes sharing a sub-mesh keep their
    // order.
    auto coloursOf = [&](int sub) {
        std::vector<Color> colours;
        const Mesh::SubMesh range = mesh->SubMeshes()[static_cast<std::size_t>(sub)];
        for (std::uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i) {
            const Color c = mesh->Colors()[mesh->Indices()[i]];
            if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
        }
        return colours;
    };
    EXPECT_EQ(coloursOf(0), (std::vector<Color>{red, blue}));
    EXPECT_EQ(coloursOf(2), (std::vector<Color>{green}));
    // The cylinder is centred at y 2 and is one unit high, so the top of the merged mesh is 2.5.
    EXPECT_NEAR(mesh->GetBounds().max.y, 2.5f, 1e-5f);
}

// The first mesh has three positions but one normal, and the second has an index of 3 where the
// last vertex is 2. Each is left empty and logs one error, which is why the count is 2.
TEST(Mesh, RejectsInconsistentData) {
    LogCapture log;
    const Mesh mismatched({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}}}, {0, 1, 2});
    EXPECT_EQ(mismatched.VertexCount(), 0u);
    const Mesh outOfRange({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, {0, 1, 3});
    EXPECT_EQ(outOfRange.TriangleCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Mesh]"), 2);

    // With consistent data the parts left out are filled in: one sub-mesh, and a default colour
    // for each of the three vertices.
    const Mesh fine({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, {0, 2, 1});
    EXPECT_EQ(fine.TriangleCount(), 1u);
    EXPECT_EQ(fine.SubMeshCount(), 1);
    EXPECT_EQ(fine.Colors(), std::vector<Color>(3, Color{}));
}

}  // namespace
}  // namespace engine
