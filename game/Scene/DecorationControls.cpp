/*
 * Wires a scene up for furnishing a room. The layer masks and the grid, whose singletons must
 * already exist, are configured first. The floor zones and the storage platform are created next,
 * and the touch controller is then connected to the grid, masks, platform and camera. The wall
 * turn hint and the finger target follow, and the caller gets the controller back.
 */
#include "game/Scene/DecorationControls.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "game/InGame/Common/LayersManager.h"
#include "game/InGame/Controls/FingerTarget.h"
#include "game/InGame/Controls/WallTurnHint.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Grid/Views/GridCubeTemplate.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Storage/StoragePlatform.h"
#include "game/Scene/FloorZones.h"
#include "game/Scene/SceneLayers.h"
#include "game/Scene/StoragePlatformTemplate.h"

namespace game {

ItemsMovementManager& DecorationControls::Add(engine::Scene& scene, const RoomFraming& framing,
                                              std::shared_ptr<const RoomData> defaultRoom,
                                              std::shared_ptr<engine::Material> lit,
                                              engine::Camera& camera) {
    using engine::LayerMask;
    LayersManager* layers = LayersManager::instance();
    GridManager* grid = GridManager::instance();
    NOOK_ASSERT(layers != nullptr && grid != nullptr,
                "[Scene] the scene's managers are gone; the room cannot be furnished");
    // Items double as the obstacle mask, while kSelectedItems is left out of it, so a ray cast
    // with that mask does not stop at the selected layer. The wall touch and room bounds masks
    // stay empty.
    layers->Configure({
        .itemsLayer = LayerMask::FromLayers({SceneLayers::kItems}),
        .selectedItemsLayer = LayerMask::FromLayers({SceneLayers::kSelectedItems}),
        .gridLayer = LayerMask::FromLayers({SceneLayers::kGrid}),
        .wallTouchLayer = {},
        .floorTouchLayer = LayerMask::FromLayers({SceneLayers::kFloorTouch}),
        .obstaclesCheckLayers = LayerMask::FromLayers({SceneLayers::kItems}),
        .roomBoundsCheckLayer = {},
    });
    // The template takes the same kGrid as the gridLayer mask above; if the two differed, rays
    // cast with that mask would miss the cells.
    grid->Configure(GridCubeTemplate(SceneLayers::kGrid, SceneLayers::kGeometry),
                    std::move(defaultRoom));
    FloorZones::Add(scene, framing);
    engine::GameObject& storage =
        scene.Instantiate(StoragePlatformTemplate::Make(framing, std::move(lit)));

    engine::GameObject& controls = scene.CreateGameObject("ItemsMovementManager");
    engine::GameObject& marker = scene.CreateGameObject("ItemMoveHelper");
    auto& controller = controls.AddComponent<ItemsMovementManager>();
    controller.Configure(marker, *grid, *layers, camera);
    controller.SetStoragePlatform(storage.GetComponent<StoragePlatform>());
    scene.CreateGameObject("WallTurnHint").AddComponent<WallTurnHint>().Configure(controller);
    // Found last, so the singletons' objects stand in the scene in the order they always have.
    FingerTarget* finger = FingerTarget::instance();
    NOOK_ASSERT(finger != nullptr, "[Scene] the finger target is gone");
    // Takes the same floor touch layer and camera as the controller's setup, so change them
    // together.
    finger->Configure(LayerMask::FromLayers({SceneLayers::kFloorTouch}), {}, camera);
    // The component belongs to its scene object, so the reference is good only while that object
    // lives.
    return controller;
}

}  // namespace game
