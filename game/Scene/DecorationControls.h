#pragma once

#include <memory>

namespace engine {
class Camera;
class Material;
class Scene;
}  // namespace engine

namespace game {

class ItemsMovementManager;
class RoomData;
struct RoomFraming;

// What furnishing a room needs in a scene: the layer masks, the grid's cube template, the floor
// zones, the storage platform, the finger follower, the touch controller and its wall turn hint.
class DecorationControls {
public:
    DecorationControls() = delete;
    // `defaultRoom` is the grid's room for levels that name none; `lit` draws the platform;
    // touches are seen through `camera`.
    static ItemsMovementManager& Add(engine::Scene& scene, const RoomFraming& framing,
                                     std::shared_ptr<const RoomData> defaultRoom,
                                     std::shared_ptr<engine::Material> lit, engine::Camera& camera);
};

}  // namespace game
