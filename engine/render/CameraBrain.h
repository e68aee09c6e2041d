#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Camera;
class VirtualCamera;

// Drives the Camera on its own object from the live virtual camera (see
// VirtualCamera). Each Update it copies the live camera's pose and lens onto the
// real camera; when the live camera changes, it blends from where the real
// camera is at that moment to the new one (position lerped, rotation slerped,
// lens lerped) over the default blend, tracking the new camera if it moves.
// The first virtual camera it sees, and any seen after a frame with none, is
// cut to, and so is every switch with the application's reduced motion on. With
// no live virtual camera the real camera stays where it is.
//
// WARNING: components update in creation order. Create the brain after the
// virtual cameras and whatever moves them, or the real camera trails their
// movement by one frame. Which camera is live does not depend on the order.
class CameraBrain : public Component {
public:
    struct Blend {
        Ease ease{Ease::InOutCubic};
        // Seconds; 0 or less cuts.
        float duration{2.0f};
    };

    [[nodiscard]] const Blend& DefaultBlend() const noexcept { return _defaultBlend; }
    // Applies to blends that start afterwards.
    void SetDefaultBlend(const Blend& blend) noexcept { _defaultBlend = blend; }
    // Blends on unscaled time when true, so they run while the game is paused.
    [[nodiscard]] bool IgnoreTimeScale() const noexcept { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) noexcept { _ignoreTimeScale = ignore; }

    // The virtual camera followed since the last Update, or nullptr.
    [[nodiscard]] VirtualCamera* ActiveVirtualCamera() const noexcept { return _active.Get(); }
    [[nodiscard]] bool IsBlending() const noexcept { return _blending; }

protected:
    void Update() override;

private:
    struct Pose {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::optional<float> fieldOfView;
        std::optional<float> orthographicSize;
    };

    [[nodiscard]] static Pose PoseOf(const Camera& camera);
    [[nodiscard]] static Pose PoseOf(const VirtualCamera& camera);
    // Moves the camera `share` of the way from `from` to `to`; lens values `to` lacks stay.
    static void Apply(Camera& camera, const Pose& from, const Pose& to, float share);

    Blend _defaultBlend;
    bool _ignoreTimeScale{false};
    // Once per brain: the mistake would otherwise fill the log every frame.
    bool _reportedNoCamera{false};

    Ref<VirtualCamera> _active;
    // Whether a virtual camera was live at the last Update; a Ref cannot tell once it is freed.
    bool _following{false};

    bool _blending{false};
    Blend _blend;
    float _blendElapsed{0.0f};
    Pose _blendFrom;
};

}  // namespace engine
