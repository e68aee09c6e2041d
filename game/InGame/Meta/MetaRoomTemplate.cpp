#include "game/InGame/Meta/MetaRoomTemplate.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshShape.h"
#include "engine/render/Renderer.h"
#include "game/InGame/Meta/MetaRoom.h"
#include "game/Looks/ShapeRenderer.h"

namespace game {
namespace {

using engine::MeshShape;
using engine::Vector3;

// In world units: thick enough for the cut edges to read as walls from the house camera.
constexpr float kWallThickness = 0.08f;
constexpr float kFloorThickness = 0.14f;
// The part of the room's depth the side walls cover, from the back wall forwards.
constexpr float kSideWallDepthShare = 0.4f;

enum WallSlot { SideWallsSlot = 0, BackWallSlot = 1 };

MeshShape BoxBetween(Vector3 from, Vector3 to, int subMesh = 0) {
    return {.kind = MeshShape::Kind::Box,
            .position = (from + to) * 0.5f,
            .size = to - from,
            .subMesh = subMesh};
}

}  // namespace

engine::GameObject& MetaRoomTemplate::Build(engine::Scene& scene, Vector3 size,
                                            const Materials& materials, int layer,
                                            engine::Transform* parent) {
    engine::GameObject& root = scene.CreateGameObject("MetaRoom", parent);
    root.SetLayer(layer);
    const Vector3 half = size * 0.5f;
    const float t = kWallThickness;
    // The slab runs on under the walls, so that its edges close the room's corners.
    engine::Renderer& floor = ShapeRenderer::Add(
        scene, root.transform(), "Floor",
        {BoxBetween({-half.x - t, -kFloorThickness, -half.z}, {half.x + t, 0.0f, half.z + t})},
        {materials.floor});
    const float sideFront = half.z - size.z * kSideWallDepthShare;
    engine::Renderer& walls = ShapeRenderer::Add(
        scene, root.transform(), "Walls",
        {
            // The back wall takes the corner posts behind the side walls.
            BoxBetween({-half.x - t, 0.0f, half.z}, {half.x + t, size.y, half.z + t}, BackWallSlot),
            BoxBetween({-half.x - t, 0.0f, sideFront}, {-half.x, size.y, half.z}, SideWallsSlot),
            BoxBetween({half.x, 0.0f, sideFront}, {half.x + t, size.y, half.z}, SideWallsSlot),
        },
        {materials.sideWalls, materials.backWall});
    auto& collider = root.AddComponent<engine::BoxCollider>();
    collider.SetCenter({0.0f, half.y, 0.0f});
    collider.SetSize(size);
    auto& room = root.AddComponent<MetaRoom>();
    room.SetChoosingRoomCollider(&collider);
    room.SetFloorRenderer(&floor);
    room.SetWallRenderer(&walls);
    return root;
}

engine::Template MetaRoomTemplate::Make(Vector3 size, Materials materials, int layer) {
    return [size, materials = std::move(materials),
            layer](engine::Scene& scene) -> engine::GameObject& {
        return Build(scene, size, materials, layer);
    };
}

}  // namespace game
