/*
 * Builds the storage platform from code: a root object, a slab under it and a rim under the slab.
 * Make creates nothing itself; it returns a callable that builds a new tree in whichever scene it
 * is given. The behaviour goes on the root, which is then handed the slab and the rim.
 */
#include "game/Scene/StoragePlatformTemplate.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "game/Content/ContentLimits.h"
#include "game/InGame/Storage/StoragePlatform.h"
#include "game/Scene/LandscapeStorage.h"
#include "game/Scene/RoomFraming.h"

namespace game {

engine::Template StoragePlatformTemplate::Make(const RoomFraming& room,
                                               std::shared_ptr<engine::Material> lit) {
    using Kind = engine::MeshShape::Kind;
    // Content keeps the item slots on this top.
    constexpr float side = StoragePlatform::kPlatformSize;
    // Captured by value, so the template stays valid after the caller's `room` is gone; the
    // platforms built from it share one material.
    return [room, lit](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateGameObject("StoragePlatform");
        engine::GameObject& storage = scene.CreateGameObject("Storage", &root.transform());
        engine::Renderer& body = storage.AddComponent<engine::Renderer>();
        // Centred 0.06 down and 0.12 thick, the slab has its top at y = 0 of its own space.
        body.SetMesh(engine::MeshBuilder::FromShapes(
            std::vector<engine::MeshShape>{{.kind = Kind::RoundedBox,
                                            .position = {0, -0.06f, 0},
                                            .size = {side, 0.12f, side},
                                            .color = {0.93f, 0.9f, 0.86f, 1},
                                            .radius = 0.05f}}));
        body.SetSharedMaterial(lit);
        // A child of the slab, so it follows when the slab moves.
        engine::GameObject& rim = scene.CreateGameObject("Border", &storage.transform());
        engine::Renderer& border = rim.AddComponent<engine::Renderer>();
        // Reaches 0.1 past the slab on each side, with its top at -0.03, below the slab's.
        border.SetMesh(engine::MeshBuilder::FromShapes(
            std::vector<engine::MeshShape>{{.kind = Kind::RoundedBox,
                                            .position = {0, -0.08f, 0},
                                            .size = {side + 0.2f, 0.1f, side + 0.2f},
                                            .color = {0.55f, 0.75f, 0.6f, 1},
                                            .radius = 0.05f}}));
        border.SetSharedMaterial(lit);
        auto& platform = root.AddComponent<StoragePlatform>();
        platform.SetStorage(storage.transform());
        platform.SetBorderColorMeshRenderer(border);
        root.AddComponent<LandscapeStorage>().Configure(room);
        return root;
    };
}

}  // namespace game
