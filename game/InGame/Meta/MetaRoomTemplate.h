#pragma once

#include <memory>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace game {

// Builds a meta room object, an open box seen from the front:
//
//   MetaRoom   MetaRoom and its touch BoxCollider, on the room layer; the origin is the middle of
//              the floor's top, the room opening towards -z, where the house camera stands
//     Floor    the floor slab, its top the plane y = 0
//     Walls    slot 0 the two side walls, slot 1 the back wall (the one a design repaints)
//
// The side walls only run along the back of the room: rooms stand in a row along -x, and a
// full-depth side wall would hide the neighbour's inside from a camera off to one side.
class MetaRoomTemplate {
public:
    struct Materials {
        std::shared_ptr<engine::Material> floor;
        std::shared_ptr<engine::Material> sideWalls;
        std::shared_ptr<engine::Material> backWall;
    };

    // The room's inside is `size` in world units (width along x, height, depth along z); its
    // collider fills it and sits on `layer`.
    static engine::GameObject& Build(engine::Scene& scene, engine::Vector3 size,
                                     const Materials& materials, int layer,
                                     engine::Transform* parent = nullptr);
    // Build as a template, for Scene::Instantiate.
    [[nodiscard]] static engine::Template Make(engine::Vector3 size, Materials materials,
                                               int layer);
};

}  // namespace game
