/*
 * Turns a list of decoration records into one object tree that a room level can switch piece by
 * piece. Build makes the root, fills it with one look per record and hands the items with their
 * minimum levels to MetaRoomObjects, whose ShowObjects later sets which are active. Make wraps the
 * same call for later instantiation.
 */
#include "game/InGame/Meta/MetaDecorationsTemplate.h"

#include "engine/core/GameObject.h"
#include "game/InGame/Meta/MetaRoomObjects.h"

namespace game {

engine::GameObject& MetaDecorationsTemplate::Build(engine::Scene& scene,
                                                   const std::vector<Decoration>& decorations,
                                                   float cellSize, LookLibrary& looks,
                                                   engine::Transform* parent) {
    engine::GameObject& root = scene.CreateGameObject("Decorations", parent);
    std::vector<MetaRoomObject> levelObjects;
    levelObjects.reserve(decorations.size());
    for (const Decoration& decoration : decorations) {
        engine::GameObject& item =
            looks.BuildItem(scene, decoration.look, cellSize, &root.transform());
        // Cells become world units here: x 1.5 with a cellSize of 2 is 3 units from the root.
        item.transform().SetLocalPosition(decoration.position * cellSize);
        item.transform().SetLocalEulerAngles({0.0f, decoration.turn, 0.0f});
        levelObjects.emplace_back(&item, decoration.minLevel);
    }
    root.AddComponent<MetaRoomObjects>().SetLevelObjects(std::move(levelObjects));
    return root;
}

engine::Template MetaDecorationsTemplate::Make(std::vector<Decoration> decorations, float cellSize,
                                               std::shared_ptr<LookLibrary> looks) {
    // The closure owns the list and shares the library, so it can run repeatedly after the
    // caller's copies are gone.
    return [decorations = std::move(decorations), cellSize,
            looks = std::move(looks)](engine::Scene& scene) -> engine::GameObject& {
        return Build(scene, decorations, cellSize, *looks);
    };
}

}  // namespace game
