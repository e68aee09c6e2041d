/*
 * Lays two square floor colliders side by side, meeting along the diagonal that leaves the room's
 * corner, so that a hit's tag tells which wall is nearer.
 */
#include "game/Scene/FloorZones.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/Scene/RoomFraming.h"
#include "game/Scene/SceneLayers.h"

namespace game {

void FloorZones::Add(engine::Scene& scene, const RoomFraming& room) {
    // A room 6 wide and 4 deep gives squares of 15, each centred 7.5 along the diagonal and 7.5 to
    // its side. Sunk by half their thickness, their tops are level with the corner.
    const float length = (room.width + room.depth) * 1.5f;
    const engine::Vector3 along = glm::normalize(engine::Vector3{-1.0f, 0.0f, 1.0f});
    const engine::Vector3 across = glm::normalize(engine::Vector3{1.0f, 0.0f, 1.0f});
    for (const char* tag : {"LeftWall", "RightWall"}) {
        const float side = std::string_view(tag) == "LeftWall" ? 1.0f : -1.0f;
        engine::GameObject& zone = scene.CreateGameObject(std::string(tag) + "Zone");
        zone.SetTag(tag);
        zone.SetLayer(SceneLayers::kFloorTouch);
        zone.transform().SetEulerAngles({0.0f, -45.0f, 0.0f});
        zone.transform().SetPosition(room.corner + along * (length / 2.0f) +
                                     across * (side * length / 2.0f) +
                                     engine::Vector3{0.0f, -0.005f, 0.0f});
        zone.AddComponent<engine::BoxCollider>().SetSize({length, 0.01f, length});
    }
}

}  // namespace game
