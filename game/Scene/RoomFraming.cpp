#include "game/Scene/RoomFraming.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/Transform.h"
#include "game/InGame/Rooms/RoomData.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

// In front of the open corner, towards the camera.
const Vector3 kStorageOffset{-1.4f, 0.0f, 1.4f};

}  // namespace

RoomFraming RoomFraming::Of(const RoomData& room, Vector3 corner) {
    const float cell = room.CellSize();
    RoomFraming framing{corner,
                        cell * static_cast<float>(room.RoomSize().x),
                        cell * static_cast<float>(room.RoomSize().y),
                        cell * static_cast<float>(room.RoomSize().z),
                        {}};
    framing.storage = corner + Vector3{-framing.width, 0.0f, framing.depth} + kStorageOffset;
    return framing;
}

RoomFraming RoomFraming::Enclosing(float width, float height, float depth) {
    RoomFraming framing{Vector3{width / 2.0f, 0.0f, -depth / 2.0f}, width, height, depth, {}};
    framing.storage = framing.corner + Vector3{-width, 0.0f, depth} + kStorageOffset;
    return framing;
}

float RoomFraming::FitCamera(engine::Transform& camera, float aspect) const {
    camera.SetEulerAngles({30.0f, 135.0f, 0.0f});
    const Vector3 right = camera.Right();
    const Vector3 up = camera.Up();
    const std::array<Vector3, 8> points{corner,
                                        corner + Vector3{-width, 0, 0},
                                        corner + Vector3{0, 0, depth},
                                        corner + Vector3{0, height, 0},
                                        corner + Vector3{-width, height, 0},
                                        corner + Vector3{0, height, depth},
                                        storage + Vector3{-1.6f, 0, 1.6f},
                                        storage + Vector3{0, 0.8f, 0}};
    Vector2 low{std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest()};
    Vector3 centre{0.0f};
    for (const Vector3& point : points) {
        const Vector2 onScreen{glm::dot(point, right), glm::dot(point, up)};
        low = glm::min(low, onScreen);
        high = glm::max(high, onScreen);
        centre += point / static_cast<float>(points.size());
    }
    const Vector2 half = (high - low) * 0.5f;
    const Vector2 middle = (high + low) * 0.5f;
    const Vector3 forward = camera.Forward();
    const Vector3 onPlane = right * middle.x + up * middle.y;
    camera.SetPosition(onPlane + forward * glm::dot(centre, forward) - forward * 30.0f);
    // A little taller than the room needs, for the interface above and below it.
    return std::max(half.y, half.x / aspect) * 1.15f;
}

}  // namespace game
