#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A pose the real camera can take: its transform gives position and rotation,
// and it may set the lens. A CameraBrain follows the live virtual camera of its
// application: the active one with the highest priority; of equal priorities,
// the one most recently enabled or raised to its priority.
class VirtualCamera : public Component {
public:
    [[nodiscard]] int Priority() const noexcept { return _priority; }
    // Raising the priority counts as the newest claim among equal priorities.
    void SetPriority(int priority);

    // Lens values the real camera takes; empty leaves the camera's own value alone.
    [[nodiscard]] std::optional<float> FieldOfView() const noexcept { return _fieldOfView; }
    void SetFieldOfView(std::optional<float> degrees) noexcept { _fieldOfView = degrees; }
    [[nodiscard]] std::optional<float> OrthographicSize() const noexcept {
        return _orthographicSize;
    }
    void SetOrthographicSize(std::optional<float> size) noexcept { _orthographicSize = size; }

    // The live virtual camera of `app`, or nullptr when none is active.
    // Valid until the end of the frame.
    [[nodiscard]] static VirtualCamera* Live(Application& app);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The application's active virtual cameras, kept in its Statics.
    struct Registry {
        std::vector<VirtualCamera*> cameras;
        std::uint64_t lastClaim{0};
    };

    int _priority{10};
    // Order of the last enable or raise; decides ties.
    std::uint64_t _claim{0};
    std::optional<float> _fieldOfView;
    std::optional<float> _orthographicSize;
};

}  // namespace engine
