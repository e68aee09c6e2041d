#pragma once

namespace engine {
class Scene;
}

namespace game {

struct RoomFraming;

// The floor-touch colliders tagged "LeftWall" and "RightWall": the floor split along the diagonal
// through the room's corner, the half nearer the left wall being its zone.
class FloorZones {
public:
    FloorZones() = delete;
    static void Add(engine::Scene& scene, const RoomFraming& room);
};

}  // namespace game
