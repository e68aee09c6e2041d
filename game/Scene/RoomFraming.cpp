#include "game/Scene/RoomFraming.h"

#include <numbers>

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
// Between the room's right corner and the platform beside it, across the screen.
constexpr float kBesideGap = 0.6f;

// Right of the floor's right corner, level on screen with the walls' lower half: the room keeps
// the whole height of a wide screen and the platform takes what the width leaves.
Vector3 StorageBeside(Vector3 corner, float width, float height, float depth) {
    const engine::Quaternion view = RoomView::Rotation();
    const Vector3 right = view * Vector3{1.0f, 0.0f, 0.0f};
    // Along the floor, away from the camera: straight up the screen.
    Vector3 away = view * Vector3{0.0f, 0.0f, 1.0f};
    away.y = 0.0f;
    away = glm::normalize(away);
    const Vector3 floorCentre = corner + Vector3{-width / 2.0f, 0.0f, depth / 2.0f};
    const Vector3 rightCorner = corner + Vector3{-width, 0.0f, 0.0f};
    const float reach = glm::dot(rightCorner - floorCentre, right);
    // The platform's corner reaches this far across the screen from its centre.
    const float half = kStorageHalf * std::numbers::sqrt2_v<float>;
    return floorCentre + right * (reach + half + kBesideGap) + away * (0.5f * height);
}

}  // namespace

RoomFraming RoomFraming::Of(const RoomData& room, Vector3 corner) {
    const float cell = room.CellSize();
    RoomFraming framing{corner,
                        cell * static_cast<float>(room.RoomSize().x),
                        cell * static_cast<float>(room.RoomSize().y),
                        cell * static_cast<float>(room.RoomSize().z),
                        {},
                        {}};
    framing.storage = corner + Vector3{-framing.width, 0.0f, framing.depth} + kStorageOffset;
    framing.storageBeside = StorageBeside(corner, framing.width, framing.height, framing.depth);
    return framing;
}

RoomFraming RoomFraming::Enclosing(float width, float height, float depth) {
    RoomFraming framing{Vector3{width / 2.0f, 0.0f, -depth / 2.0f}, width, height, depth, {}, {}};
    framing.storage = framing.corner + Vector3{-width, 0.0f, depth} + kStorageOffset;
    framing.storageBeside = StorageBeside(framing.corner, width, height, depth);
    return framing;
}

engine::Quaternion RoomFraming::ViewRotation() {
    return RoomView::Rotation();
}

RoomFraming::Storage RoomFraming::StorageFor(float aspect) {
    return aspect > 1.0f ? Storage::Beside : Storage::Front;
}

std::vector<Vector3> RoomFraming::Outline(Storage platform) const {
    std::vector<Vector3> points{corner,
                                corner + Vector3{-width, 0, 0},
                                corner + Vector3{0, 0, depth},
                                corner + Vector3{-width, 0, depth},
                                corner + Vector3{0, height, 0},
                                corner + Vector3{-width, height, 0},
                                corner + Vector3{0, height, depth}};
    if (platform != Storage::None) {
        const Vector3 at = platform == Storage::Beside ? storageBeside : storage;
        for (const float x : {-kStorageHalf, kStorageHalf}) {
            for (const float z : {-kStorageHalf, kStorageHalf}) {
                points.push_back(at + Vector3{x, 0, z});
            }
        }
        points.push_back(at + Vector3{0, 0.8f, 0});
    }
    return points;
}

float RoomFraming::FitCamera(engine::Transform& camera, float aspect,
                             engine::CameraFraming::Band band) const {
    const std::vector<Vector3> points = Outline(StorageFor(aspect));
    const engine::CameraFraming::Shot shot =
        engine::CameraFraming::Fit(points, ViewRotation(), aspect, band, kMargin, kCameraDistance);
    camera.SetRotation(ViewRotation());
    camera.SetPosition(shot.position);
    return shot.orthographicSize;
}

}  // namespace game
