#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/Looks/LookLibrary.h"

namespace game {

// Builds a meta room's decoration set: a root "Decorations" carrying MetaRoomObjects, with one
// child per decoration, each a furniture look of the level items. The root sits where the room's
// origin is, the middle of its floor.
class MetaDecorationsTemplate {
public:
    struct Decoration {
        // A furniture look id.
        std::string look;
        // The look's pivot, in cells from the room's origin.
        engine::Vector3 position{0.0f};
        // Degrees about the vertical axis; 180 turns a look's back to the back wall.
        float turn{0.0f};
        // The lowest room level that shows it.
        int minLevel{1};
    };

    // Looks and positions are in cells of `cellSize` world units. An unknown look gives an
    // empty decoration object, still switched by level.
    static engine::GameObject& Build(engine::Scene& scene,
                                     const std::vector<Decoration>& decorations, float cellSize,
                                     LookLibrary& looks, engine::Transform* parent = nullptr);
    // Build as a template, for Scene::Instantiate.
    [[nodiscard]] static engine::Template Make(std::vector<Decoration> decorations, float cellSize,
                                               std::shared_ptr<LookLibrary> looks);
};

}  // namespace game
