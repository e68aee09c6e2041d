#pragma once

#include "engine/render/CameraFraming.h"

#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace game {

class RoomData;

// The room's floor and walls as the room camera frames them, with the storage platform in
// front of the open corner on an upright screen and right of the room on a wide one. Corner at
// `corner`; the room extends along -x and +z from there.
struct RoomFraming {
    // Where the platform stands: in front of the room, beside it, or not in the shot.
    enum class Storage { None, Front, Beside };

    engine::Vector3 corner{0.0f};
    float width{0.0f};   // along -x
    float height{0.0f};  // along +y
    float depth{0.0f};   // along +z
    engine::Vector3 storage{0.0f};
    engine::Vector3 storageBeside{0.0f};

    [[nodiscard]] static RoomFraming Of(const RoomData& room, engine::Vector3 corner);
    // A room of that size centred on the origin, as the level loading places rooms: framing
    // the largest room this way lets one camera serve every level.
    [[nodiscard]] static RoomFraming Enclosing(float width, float height, float depth);
    // The isometric view's rotation, which every room and town camera shares.
    [[nodiscard]] static engine::Quaternion ViewRotation();

    // The corners the camera must show: the walls' tops and the floor's, and with the platform,
    // its corners and the top of an item standing on it.
    [[nodiscard]] std::vector<engine::Vector3> Outline(Storage platform) const;
    // Where the platform stands on a screen of `aspect` (width over height).
    [[nodiscard]] static Storage StorageFor(float aspect);

    // Turns `camera` to the isometric view and places it so that the room and the platform
    // fill the screen of `aspect` (or the band of it the interface leaves); returns the
    // orthographic size to use.
    float FitCamera(engine::Transform& camera, float aspect,
                    engine::CameraFraming::Band band = {}) const;
};

}  // namespace game
