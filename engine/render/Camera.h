#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

// A camera looks along its transform's forward (+z) with +y up. Screen
// positions are pixels of Application::ScreenSize(), origin bottom-left, y up.
// Cameras render in ascending Depth(); each draws the layers of its culling mask.
class Camera : public Component {
public:
    enum class Projection { Perspective, Orthographic };
    enum class Clear { Color, DepthOnly, Nothing };

    [[nodiscard]] Projection GetProjection() const noexcept { return _projection; }
    void SetProjection(Projection projection) noexcept { _projection = projection; }
    // Vertical field of view in degrees (perspective).
    [[nodiscard]] float FieldOfView() const noexcept { return _fieldOfView; }
    void SetFieldOfView(float degrees) noexcept { _fieldOfView = degrees; }
    // Half the view's height in world units (orthographic).
    [[nodiscard]] float OrthographicSize() const noexcept { return _orthographicSize; }
    void SetOrthographicSize(float size) noexcept { _orthographicSize = size; }
    [[nodiscard]] float NearClip() const noexcept { return _nearClip; }
    [[nodiscard]] float FarClip() const noexcept { return _farClip; }
    void SetClipPlanes(float nearClip, float farClip) noexcept {
        _nearClip = nearClip;
        _farClip = farClip;
    }
    [[nodiscard]] LayerMask CullingMask() const noexcept { return _cullingMask; }
    void SetCullingMask(LayerMask mask) noexcept { _cullingMask = mask; }
    [[nodiscard]] int Depth() const noexcept { return _depth; }
    void SetDepth(int depth) noexcept { _depth = depth; }
    [[nodiscard]] Clear ClearFlags() const noexcept { return _clear; }
    void SetClearFlags(Clear clear) noexcept { _clear = clear; }
    [[nodiscard]] Color BackgroundColor() const noexcept { return _backgroundColor; }
    void SetBackgroundColor(Color color) noexcept { _backgroundColor = color; }

    // Width over height of the screen the camera draws to.
    [[nodiscard]] float Aspect() const;
    // World to camera space, in GL's convention (camera looks down -z).
    [[nodiscard]] Matrix4 ViewMatrix() const;
    // Camera space to clip space, in GL's convention.
    [[nodiscard]] Matrix4 ProjectionMatrix() const;

    // The ray from the camera through a screen position (z of the input ignored).
    [[nodiscard]] Ray ScreenPointToRay(Vector2 screenPosition) const;
    // The world point at the screen position, `screen.z` world units in front of the camera.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Pixels of a world point; z is its distance in front of the camera.
    [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;

    // The enabled camera tagged "MainCamera", or nullptr.
    [[nodiscard]] static Camera* Main();

protected:
    // Kept in the scene renderer's list of live cameras.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Projection _projection{Projection::Perspective};
    float _fieldOfView{60.0f};
    float _orthographicSize{5.0f};
    float _nearClip{0.3f};
    float _farClip{1000.0f};
    LayerMask _cullingMask{-1};
    int _depth{0};
    Clear _clear{Clear::Color};
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace engine
