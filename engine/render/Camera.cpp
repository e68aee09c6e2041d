/*
 * Derives the view and projection matrices from the camera's transform and settings, and uses them
 * to convert between screen pixels and world space. The matrices are computed anew on each call,
 * so they follow the current pose and screen size. Enabling and disabling keep the camera in its
 * application's list of live cameras, while the main camera is found by tag instead.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LiveComponents.h"

namespace engine {
namespace {

// Camera space is x right, y up, z forward; GL's view space looks down -z.
constexpr Matrix4 kFlipZ{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};

}  // namespace

float Camera::Aspect() const {
    const Vector2Int size = Application::Current().ScreenSize();
    // A screen of zero height gets a square aspect instead of a division by zero.
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

Matrix4 Camera::ViewMatrix() const {
    // Scale of the camera's transform must not distort the view.
    const Matrix4 pose = glm::translate(Matrix4(1.0f), transform().Position()) *
                         glm::mat4_cast(transform().Rotation());
    // The inverse pose puts a point 5 units ahead at z = 5; the flip makes it -5, the side GLM's
    // projections look towards.
    return kFlipZ * glm::inverse(pose);
}

Matrix4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (_projection == Projection::Orthographic) {
        // The orthographic size is half the visible height: 5 at aspect 2 shows 20 by 10 units.
        const float halfWidth = _orthographicSize * aspect;
        return glm::ortho(-halfWidth, halfWidth, -_orthographicSize, _orthographicSize, _nearClip,
                          _farClip);
    }
    return glm::perspective(glm::radians(_fieldOfView), aspect, _nearClip, _farClip);
}

Ray Camera::ScreenPointToRay(Vector2 screenPosition) const {
    const Vector2Int size = Application::Current().ScreenSize();
    // Maps pixels to -1..1: on a screen 800 wide, x = 600 becomes 0.5.
    const Vector2 ndc{2.0f * screenPosition.x / static_cast<float>(size.x) - 1.0f,
                      2.0f * screenPosition.y / static_cast<float>(size.y) - 1.0f};
    const Matrix4 clipToWorld = glm::inverse(ProjectionMatrix() * ViewMatrix());
    auto unproject = [&](float depth) {
        const Vector4 point = clipToWorld * Vector4(ndc, depth, 1.0f);
        // Undoes the perspective division; in an orthographic view w stays 1.
        return Vector3(point) / point.w;
    };
    // Depths -1 and 1 are the near and far planes, so the ray starts on the near plane, not at the
    // camera, and hit distances count from there.
    const Vector3 nearPoint = unproject(-1.0f);
    return Ray{nearPoint, glm::normalize(unproject(1.0f) - nearPoint)};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2Int size = Application::Current().ScreenSize();
    const float ndcX = 2.0f * screen.x / static_cast<float>(size.x) - 1.0f;
    const float ndcY = 2.0f * screen.y / static_cast<float>(size.y) - 1.0f;
    // Half the visible height at the given depth. In perspective it grows with depth, so a 60
    // degree field at depth 10 gives about 5.77; in an orthographic view it is constant.
    const float halfHeight = _projection == Projection::Orthographic
                                 ? _orthographicSize
                                 : screen.z * std::tan(glm::radians(_fieldOfView) * 0.5f);
    const Vector3 local{ndcX * halfHeight * Aspect(), ndcY * halfHeight, screen.z};
    return transform().Position() + transform().Rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2Int size = Application::Current().ScreenSize();
    const Vector4 clip = ProjectionMatrix() * ViewMatrix() * Vector4(world, 1.0f);
    const Vector3 ndc = Vector3(clip) / clip.w;
    // Depth is the distance along the camera's forward axis in world units, not the projected z,
    // so the result can be passed back to ScreenToWorldPoint. It is negative behind the camera.
    const float depth =
        glm::dot(world - transform().Position(), transform().Rotation() * Vector3(0, 0, 1));
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(size.x),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(size.y), depth};
}

Camera* Camera::Main() {
    for (GameObject* object :
         Application::Current().GetScene().FindGameObjectsWithTag("MainCamera")) {
        // Tagged objects whose camera is absent or disabled are passed over; the first usable one
        // wins.
        if (Camera* camera = object->GetComponent<Camera>();
            camera != nullptr && camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::OnEnable() {
    LiveComponents<Camera>::Of(App()).Add(*this);
}

void Camera::OnDisable() {
    LiveComponents<Camera>::Of(App()).Remove(*this);
}

void Camera::OnDestroy() {
    LiveComponents<Camera>::Of(App()).Remove(*this);
}

}  // namespace engine
