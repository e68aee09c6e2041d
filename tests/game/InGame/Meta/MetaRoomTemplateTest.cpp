/*
 * Builds a room from MetaRoomTemplate and checks the promises other code leans on: a collider on
 * the room layer that a ray can hit, walls with a fixed order of material slots, and meshes of the
 * requested size. The fixture instantiates one room per test and keeps references to its floor and
 * walls. The last test puts a shipped design on that room through MetaRoom, which ties the slot
 * order to what a design repaints.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/InGame/Meta/MetaRoom.h"
#include "game/InGame/Meta/MetaRoomTemplate.h"
#include "game/Looks/LookLibrary.h"
#include "tests/game/Content/ShippedContent.h"

namespace game {
namespace {

using engine::Bounds;
using engine::Vector3;

constexpr int kRoomLayer = 15;
const Vector3 kSize{3.6f, 2.25f, 2.25f};

// The box around the vertices of one sub-mesh.
Bounds SubMeshBounds(const engine::Mesh& mesh, int subMesh) {
    const engine::Mesh::SubMesh& range = mesh.SubMeshes().at(subMesh);
    // The box starts inside out, so the first vertex replaces both corners. A sub-mesh without
    // indices would come back in this inverted state.
    Bounds bounds{Vector3(1e9f), Vector3(-1e9f)};
    // Walks the sub-mesh's own range of indices, not all vertices, because both wall parts share
    // one position array.
    for (std::uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i) {
        const Vector3 position = mesh.Positions()[mesh.Indices()[i]];
        bounds.min = glm::min(bounds.min, position);
        bounds.max = glm::max(bounds.max, position);
    }
    return bounds;
}

// Members are built in the order they are declared: the application first, then the materials,
// then the room made from them, and last the references into the room. Moving one above something
// it uses would break the setup.
class MetaRoomTemplateTest : public ::testing::Test {
protected:
    std::shared_ptr<engine::Material> NewMaterial(const char* name) const {
        return std::make_shared<engine::Material>(*engine::Shader::Find("Lit"), name);
    }

    engine::Application app;
    MetaRoomTemplate::Materials materials{NewMaterial("floor"), NewMaterial("sides"),
                                          NewMaterial("back")};
    engine::GameObject& room{
        app.GetScene().Instantiate(MetaRoomTemplate::Make(kSize, materials, kRoomLayer))};
    engine::Renderer& walls{
        *room.transform().Find("Walls")->gameObject().GetComponent<engine::Renderer>()};
    engine::Renderer& floor{
        *room.transform().Find("Floor")->gameObject().GetComponent<engine::Renderer>()};
};

// The house picks rooms by a ray against the room layer and takes MetaRoom from the object hit.
TEST_F(MetaRoomTemplateTest, ATouchRayThroughTheOpeningFindsTheRoomOnItsLayer) {
    ASSERT_NE(room.GetComponent<MetaRoom>(), nullptr);
    auto* collider = room.GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(room.Layer(), kRoomLayer);
    EXPECT_EQ(collider->Size(), kSize);

    // The ray runs straight along z at x 0.5 and y 1.25, well within an opening that reaches 1.8
    // to each side and 2.25 up.
    const engine::Ray fromCamera{{0.5f, 1.25f, -6.0f}, {0.0f, 0.0f, 1.0f}};
    const auto hit =
        engine::Physics::Raycast(fromCamera, 100.0f, engine::LayerMask::FromLayers({kRoomLayer}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, &room);
    // The same ray with only the next layer in its mask finds nothing, so the hit above depended
    // on the room's layer.
    EXPECT_FALSE(engine::Physics::Raycast(fromCamera, 100.0f,
                                          engine::LayerMask::FromLayers({kRoomLayer + 1})));
}

TEST_F(MetaRoomTemplateTest, WallsHaveTheSideWallsInSlotZeroAndTheBackWallInSlotOne) {
    ASSERT_EQ(walls.SharedMaterials().size(), 2u);
    EXPECT_EQ(walls.SharedMaterials()[0], materials.sideWalls);
    EXPECT_EQ(walls.SharedMaterials()[1], materials.backWall);
    EXPECT_EQ(floor.SharedMaterials().at(0), materials.floor);

    const engine::Mesh& mesh = *walls.GetMesh();
    ASSERT_EQ(mesh.SubMeshes().size(), 2u);
    // For kSize the back wall must span x from -1.8 to 1.8, reach y 2.25 and begin at z 1.125. The
    // width may be exceeded, the top and the inner face may not.
    const Bounds back = SubMeshBounds(mesh, 1);
    // Across the whole opening, as tall as the room, behind its inside.
    EXPECT_LE(back.min.x, -kSize.x / 2);
    EXPECT_GE(back.max.x, kSize.x / 2);
    EXPECT_FLOAT_EQ(back.max.y, kSize.y);
    EXPECT_FLOAT_EQ(back.min.z, kSize.z / 2);
    const Bounds sides = SubMeshBounds(mesh, 0);
    EXPECT_LE(sides.min.x, -kSize.x / 2);
    EXPECT_GE(sides.max.x, kSize.x / 2);
    // The front half stays open, so a camera off to one side sees into the neighbours.
    EXPECT_GT(sides.min.z, 0.0f);
    // The floor's top is the room's origin plane.
    EXPECT_FLOAT_EQ(floor.GetMesh()->GetBounds().max.y, 0.0f);
}

TEST_F(MetaRoomTemplateTest, ADesignRepaintsTheFloorAndTheBackWallOnly) {
    const ContentDatabase& database = Shipped().database;
    auto looks = std::make_shared<LookLibrary>(database);
    auto& metaRoom = *room.GetComponent<MetaRoom>();
    metaRoom.SetMaterialLibrary(looks->Materials());
    const RoomDesign& design = *database.roomDesigns->FindDesign("Norse01");
    metaRoom.SetDesign(design);
    ASSERT_EQ(walls.SharedMaterials().size(), 2u);
    // The side walls are compared by pointer, since the very same material must remain; the
    // repainted slots are compared by name with the design. The back wall takes the design's right
    // wall material.
    EXPECT_EQ(walls.SharedMaterials()[0], materials.sideWalls);
    EXPECT_EQ(walls.SharedMaterials()[1]->Name(), design.RightWallMaterial);
    EXPECT_EQ(floor.SharedMaterials().at(0)->Name(), design.FloorMaterial);
}

}  // namespace
}  // namespace game
