/*
 * Builds rooms from the shipped content through RoomTemplate and inspects the resulting meshes,
 * slots and materials. Each test instantiates a room in the fixture's scene, reaches its renderers
 * through the RoomDesignHandler on the root or by child name, and compares them with the room
 * data, the look or the design they should follow. The geometry checks measure single faces with
 * FaceOn, because the bounds of a whole mesh would not show whether a wall's inner face lies on
 * the grid's plane.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/InGame/Rooms/RoomDesignHandler.h"
#include "game/InGame/Rooms/RoomTemplate.h"
#include "game/Looks/LookLibrary.h"
#include "tests/game/Content/ShippedContent.h"

namespace game {
namespace {

using engine::Bounds;
using engine::Mesh;
using engine::Vector3;

// Absolute tolerance in world units, used for plane distances as well as for corner comparisons.
constexpr float kEpsilon = 1e-4f;

// The box around the vertices of one sub-mesh whose normal is `normal` and which lie on the
// plane through `onPlane` across that normal: one face of the room as the grid sees it.
Bounds FaceOn(const Mesh& mesh, int subMesh, Vector3 normal, float onPlane) {
    // The box starts inverted, so the first accepted vertex sets both corners. If no vertex
    // qualifies it stays inverted, and a caller's check such as min.x <= -size.x then fails
    // instead of passing on a face that does not exist.
    Bounds bounds{Vector3(std::numeric_limits<float>::max()),
                  Vector3(std::numeric_limits<float>::lowest())};
    // A sub-mesh is a range in the mesh's index list, and each index picks both a position and a
    // normal. Vertices shared by several triangles are visited more than once, which does not
    // change a min or max.
    const Mesh::SubMesh& range = mesh.SubMeshes().at(subMesh);
    for (std::uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i) {
        const std::uint32_t vertex = mesh.Indices()[i];
        const Vector3 position = mesh.Positions()[vertex];
        // For unit normals a cosine of 0.999 allows a tilt of about 2.5 degrees, enough for
        // rounding but not for a bevel.
        if (glm::dot(mesh.Normals()[vertex], normal) < 0.999f) continue;
        // The dot product is a signed distance along the normal. With normal {-1, 0, 0} a plane at
        // x = 2 would need onPlane = -2; at 0, as used here, the sign makes no difference.
        if (std::abs(glm::dot(position, normal) - onPlane) > kEpsilon) continue;
        bounds.min = glm::min(bounds.min, position);
        bounds.max = glm::max(bounds.max, position);
    }
    return bounds;
}

class RoomTemplateTest : public ::testing::Test {
protected:
    engine::Application app;
    std::shared_ptr<LookLibrary> looks{std::make_shared<LookLibrary>(Shipped().database)};
};

// The grid takes the room's root as its back corner and puts its cells on the floor (y = 0)
// and the two walls (x = 0 on the left, z = 0 on the right), so the room must be built there.
TEST_F(RoomTemplateTest, EveryShippedRoomStandsOnTheGridsCornerAndPlanes) {
    for (const auto& [id, room] : Shipped().database.rooms) {
        SCOPED_TRACE(id);
        engine::GameObject& root = app.GetScene().Instantiate(RoomTemplate::Make(room, looks));
        EXPECT_EQ(root.Tag(), "Room");
        EXPECT_EQ(root.transform().Position(), Vector3(0.0f));
        auto* handler = root.GetComponent<RoomDesignHandler>();
        // The handler and both renderers are dereferenced below, so a missing one has to end the
        // test here.
        ASSERT_NE(handler, nullptr);
        ASSERT_NE(handler->FloorRenderer(), nullptr);
        ASSERT_NE(handler->WallsRenderer(), nullptr);

        // The room extends from its root towards -x, +y and +z. With 3 x 2 x 4 cells of size 0.5,
        // the floor must reach from x = -1.5 to 0 and from z = 0 to 2. The comparisons are
        // one-sided: a face may overhang the grid but must not fall short of it.
        const Vector3 size = Vector3(room->RoomSize()) * room->CellSize();
        const Bounds floor = FaceOn(*handler->FloorRenderer()->GetMesh(), 0, {0, 1, 0}, 0.0f);
        EXPECT_LE(floor.min.x, -size.x + kEpsilon);
        EXPECT_GE(floor.max.x, -kEpsilon);
        EXPECT_LE(floor.min.z, kEpsilon);
        EXPECT_GE(floor.max.z, size.z - kEpsilon);
        // Nothing of the floor rises above its top.
        EXPECT_NEAR(handler->FloorRenderer()->GetMesh()->GetBounds().max.y, 0.0f, kEpsilon);

        const Mesh& walls = *handler->WallsRenderer()->GetMesh();
        // The normals point into the room, +z for the right wall and -x for the left, so the outer
        // side of a thick wall is not measured by mistake.
        const Bounds right = FaceOn(walls, handler->RightWallIndex(), {0, 0, 1}, 0.0f);
        EXPECT_LE(right.min.x, -size.x + kEpsilon);
        EXPECT_GE(right.max.x, -kEpsilon);
        EXPECT_LE(right.min.y, kEpsilon);
        EXPECT_GE(right.max.y, size.y - kEpsilon);
        const Bounds left = FaceOn(walls, handler->LeftWallIndex(), {-1, 0, 0}, 0.0f);
        EXPECT_LE(left.min.z, kEpsilon);
        EXPECT_GE(left.max.z, size.z - kEpsilon);
        EXPECT_LE(left.min.y, kEpsilon);
        EXPECT_GE(left.max.y, size.y - kEpsilon);
        app.GetScene().Destroy(root);
    }
}

TEST_F(RoomTemplateTest, TheWallsSlotsAreNamedForTheDesignHandler) {
    const auto& room = Shipped().database.rooms.at("room_small");
    engine::GameObject& root = app.GetScene().Instantiate(RoomTemplate::Make(room, looks));
    auto& handler = *root.GetComponent<RoomDesignHandler>();
    // These numbers index both the sub-meshes of the wall mesh and the renderer's material list,
    // so changing the order of one without the other would paint the wrong part.
    EXPECT_EQ(handler.RightWallIndex(), 0);
    EXPECT_EQ(handler.LeftWallIndex(), 1);
    EXPECT_EQ(handler.SkirtingIndex(), 2);
    EXPECT_EQ(handler.WindowIndex(), 3);
    // Its window and skirting have shapes to draw.
    for (const int slot : {handler.SkirtingIndex(), handler.WindowIndex()}) {
        EXPECT_GT(handler.WallsRenderer()->GetMesh()->SubMeshes().at(slot).indexCount, 0u);
    }
    // The room's fixed objects are drawn in their own colours.
    engine::Transform* furniture = root.transform().Find("Furniture");
    ASSERT_NE(furniture, nullptr);
    EXPECT_EQ(furniture->gameObject().GetComponent<engine::Renderer>()->SharedMaterial(),
              looks->FurnitureMaterial());
}

TEST_F(RoomTemplateTest, ARoomStartsInItsLooksMaterialsAndTakesTheDefaultDesign) {
    const auto& room = Shipped().database.rooms.at("room_small");
    const Look& look = *looks->FindLook(room->RoomPrefab());
    engine::GameObject& root = app.GetScene().Instantiate(RoomTemplate::Make(room, looks));
    auto& handler = *root.GetComponent<RoomDesignHandler>();
    const auto colorOf = [&](const engine::MaterialId& id) {
        return looks->Materials()->Get(id)->GetColor();
    };
    // This reference is taken before Reset and read again after it, so the later checks rely on it
    // showing the renderer's current materials.
    const auto& walls = handler.WallsRenderer()->SharedMaterials();
    EXPECT_EQ(handler.FloorRenderer()->SharedMaterial()->Name(),
              look.SurfaceMaterials()->FloorMaterial);
    EXPECT_EQ(walls[1]->GetColor(), colorOf(look.SurfaceMaterials()->LeftWallMaterial));

    // The expected names are read from the shipped design itself, so renaming a material in the
    // content does not break this test.
    const RoomDesign* unpainted = Shipped().database.roomDesigns->FindDesign("Default");
    handler.SetCurrentRoomDesign(unpainted);
    handler.Reset(true);
    EXPECT_EQ(handler.FloorRenderer()->SharedMaterial()->Name(), unpainted->FloorMaterial);
    EXPECT_EQ(walls[handler.RightWallIndex()]->Name(), unpainted->RightWallMaterial);
    EXPECT_EQ(walls[handler.LeftWallIndex()]->Name(), unpainted->LeftWallMaterial);
    EXPECT_EQ(walls[handler.SkirtingIndex()]->Name(), unpainted->SkirtingMaterial);
    EXPECT_EQ(walls[handler.WindowIndex()]->Name(), unpainted->WindowMaterial);
}

TEST_F(RoomTemplateTest, ARoomIsScaledByItsCellSize) {
    const std::shared_ptr<const RoomData> shipped = Shipped().database.rooms.at("room_small");
    // The doubled room keeps the shipped prefab, room size and initial objects, so both rooms are
    // built from the same look.
    const auto twice = std::make_shared<const RoomData>(
        false, engine::Color{}, shipped->RoomPrefab(), shipped->CellSize() * 2.0f,
        shipped->RoomSize(), shipped->InitialInvisibleObjects());
    const auto boundsOf = [&](const std::shared_ptr<const RoomData>& room, const char* part) {
        engine::GameObject& root = app.GetScene().Instantiate(RoomTemplate::Make(room, looks));
        // Find starts at this room's own root, so rooms left in the scene by earlier calls are not
        // picked up.
        return root.transform()
            .Find(part)
            ->gameObject()
            .GetComponent<engine::Renderer>()
            ->GetMesh()
            ->GetBounds();
    };
    for (const char* part : {"Floor", "Walls", "Furniture"}) {
        SCOPED_TRACE(part);
        const Bounds small = boundsOf(shipped, part);
        const Bounds large = boundsOf(twice, part);
        // Comparing corners instead of sizes also catches scaling about a point other than the
        // mesh origin: a corner at (-3, 0, 0) has to land on (-6, 0, 0).
        EXPECT_NEAR(glm::distance(large.min, small.min * 2.0f), 0.0f, kEpsilon);
        EXPECT_NEAR(glm::distance(large.max, small.max * 2.0f), 0.0f, kEpsilon);
    }
}

}  // namespace
}  // namespace game
