#include "game/Scene/RoomFraming.h"

#include "engine/core/Transform.h"
#include "engine/render/CameraFraming.h"
#include "game/InGame/Grid/RoomView.h"
#include "game/InGame/Rooms/RoomData.h"

namespace game {
namespace {

using engine::Vector3;

// In front of the open corner, towards the camera.
const Vector3 kStorageOffset{-1.4f, 0.0f, 1.4f};
// Half the platform's width with its border, a little rounded up.
constexpr float kStorageHalf = 1.45f;
// A little more than the room needs, so its edges never touch the screen's.
constexpr float kMargin = 1.15f;
constexpr float kCameraDistance = 30.0f;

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

engine::Quaternion RoomFraming::ViewRotation() {
    return RoomView::Rotation();
}

std::vector<Vector3> RoomFraming::Outline(bool withStorage) const {
    std::vector<Vector3> points{corner,
                                corner + Vector3{-width, 0, 0},
                                corner + Vector3{0, 0, depth},
                                corner + Vector3{-width, 0, depth},
                                corner + Vector3{0, height, 0},
                                corner + Vector3{-width, height, 0},
                                corner + Vector3{0, height, depth}};
    if (withStorage) {
        for (const float x : {-kStorageHalf, kStorageHalf}) {
            for (const float z : {-kStorageHalf, kStorageHalf}) {
                points.push_back(storage + Vector3{x, 0, z});
            }
        }
        points.push_back(storage + Vector3{0, 0.8f, 0});
    }
    return points;
}

float RoomFraming::FitCamera(engine::Transform& camera, float aspect) const {
    const std::vector<Vector3> points = Outline(true);
    const engine::CameraFraming::Shot shot =
        engine::CameraFraming::Fit(points, ViewRotation(), aspect, {}, kMargin, kCameraDistance);
    camera.SetRotation(ViewRotation());
    camera.SetPosition(shot.position);
    return shot.orthographicSize;
}

}  // namespace game
