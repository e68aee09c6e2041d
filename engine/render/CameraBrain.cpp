/*
 * Turns the live virtual camera and the real camera into Poses and writes a mix of the two to the
 * real one. Update keeps its state in _active, _following and _blending: a change of live camera
 * starts a blend or a cut, elapsed time ends the blend, and Apply writes the result either way.
 */
#include "engine/render/CameraBrain.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void CameraBrain::Update() {
    Camera* camera = gameObject().GetComponent<Camera>();
    // The Camera is looked up on every Update, so one added later is picked up. Returning here
    // leaves the followed camera and any blend as they were.
    if (camera == nullptr) {
        if (!_reportedNoCamera) {
            Log::Error("[CameraBrain] '" + gameObject().Name() + "' has no Camera to drive");
        }
        _reportedNoCamera = true;
        return;
    }
    VirtualCamera* live = VirtualCamera::Live(App());
    if (live == nullptr) {
        _active = nullptr;
        _following = false;
        _blending = false;
        return;
    }

    const Time& time = App().GetTime();
    if (live != _active.Get()) {
        // Less motion: the new shot is cut to, never flown to.
        _blending = _following && _defaultBlend.duration > 0.0f && !App().ReducedMotion();
        if (_blending) {
            // A copy, so changing the default leaves a running blend alone. A switch in mid-blend
            // starts again from the pose reached so far, so the view does not jump.
            _blend = _defaultBlend;
            _blendElapsed = 0.0f;
            _blendFrom = PoseOf(*camera);
        }
        _active = live;
        _following = true;
    }

    const Pose target = PoseOf(*live);
    if (_blending) {
        // The frame in which the switch is seen already counts toward the blend.
        _blendElapsed += _ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime();
        if (_blendElapsed >= _blend.duration) _blending = false;
    }
    // After 0.5 s of a 2 s blend the ease is given 0.25. The check above ends the blend at its
    // full duration, so the quotient stays below 1.
    if (_blending) {
        Apply(*camera, _blendFrom, target, Evaluate(_blend.ease, _blendElapsed / _blend.duration));
    } else {
        Apply(*camera, target, target, 1.0f);
    }
}

CameraBrain::Pose CameraBrain::PoseOf(const Camera& camera) {
    return {camera.transform().Position(), camera.transform().Rotation(), camera.FieldOfView(),
            camera.OrthographicSize()};
}

CameraBrain::Pose CameraBrain::PoseOf(const VirtualCamera& camera) {
    return {camera.transform().Position(), camera.transform().Rotation(), camera.FieldOfView(),
            camera.OrthographicSize()};
}

void CameraBrain::Apply(Camera& camera, const Pose& from, const Pose& to, float share) {
    Transform& pose = camera.transform();
    pose.SetPosition(glm::mix(from.position, to.position, share));
    // Rounding in slerp can leave the quaternion slightly off unit length.
    pose.SetRotation(glm::normalize(glm::slerp(from.rotation, to.rotation, share)));
    // A blend always starts from the real camera's pose, whose lens values are all set.
    if (to.fieldOfView) {
        camera.SetFieldOfView(
            glm::mix(from.fieldOfView.value_or(*to.fieldOfView), *to.fieldOfView, share));
    }
    if (to.orthographicSize) {
        camera.SetOrthographicSize(glm::mix(from.orthographicSize.value_or(*to.orthographicSize),
                                            *to.orthographicSize, share));
    }
}

}  // namespace engine
