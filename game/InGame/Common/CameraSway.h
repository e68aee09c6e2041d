#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The slow to-and-fro of the camera rig over the town and the win screen: a position in -1..1
// that moves at a steady speed towards one end and turns round there.
class CameraSway {
public:
    static constexpr float kSpeed = 0.6f;  // of the position, per second

    // The next swing heads for the -1 end.
    void HeadForStart() noexcept { _destination = -1.0f; }
    void Centre() noexcept { _t = 0.0f; }
    // One frame: at an end it turns round without moving; otherwise it moves, stopping at the end.
    void Advance(float deltaTime) noexcept;
    [[nodiscard]] float Position() const noexcept { return _t; }

    // Turns `rig` about the vertical axis: -maxAngle at -1, +maxAngle at +1. Nothing without a rig.
    void Apply(engine::GameObject* rig, float maxAngle) const;

private:
    float _t{0.0f};
    float _destination{-1.0f};
};

}  // namespace game
