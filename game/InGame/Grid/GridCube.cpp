/*
 * The public calls split a set of sides into single faces, and the shared helpers SizeFace,
 * ShowFace and HideFace do the work on each. A face's enabled flag flips as soon as a show or hide
 * begins, while its shader value and renderer object follow over the fade; the flag, not the
 * picture, decides what later calls do. SetFaces must come before Awake, which reads the floor
 * quad, and Awake before Init, which sizes all three quads from the scale recorded there.
 */
#include "game/InGame/Grid/GridCube.h"

#include <memory>

#include "engine/core/TweenShortcuts.h"
#include "engine/render/Shader.h"
#include "engine/tween/Ease.h"

namespace game {

namespace {

// This and the three lookups below resolve their property on the first call and keep the id, so
// nothing asks the shader system during static initialisation and later calls cost no name lookup.
int EnabledId() {
    static const int id = engine::Shader::PropertyToID("_Enabled");
    return id;
}
int HoveredId() {
    static const int id = engine::Shader::PropertyToID("_Hovered");
    return id;
}
int CanPlaceId() {
    static const int id = engine::Shader::PropertyToID("_CanPlace");
    return id;
}
int NotEmptyId() {
    static const int id = engine::Shader::PropertyToID("_NotEmpty");
    return id;
}

// The face's own instance; the template gives every face exactly one material.
engine::Material& FaceMaterial(engine::Renderer& renderer) {
    return *renderer.Materials().front();
}

void SizeFace(engine::Renderer& renderer, engine::GameObject* geometryCollider,
              engine::Vector3 rendererScale, float cellSize, engine::Vector3 localPosition) {
    renderer.transform().SetLocalScale(rendererScale * cellSize);
    renderer.transform().SetLocalPosition(localPosition);
    // The geometry collider is optional; the renderer is not.
    if (geometryCollider == nullptr) return;
    geometryCollider->transform().SetLocalScale(geometryCollider->transform().LocalScale() *
                                                cellSize);
    geometryCollider->transform().SetLocalPosition(localPosition);
}

}  // namespace

void GridCube::SetFaces(const Faces& faces) {
    _floorRenderer = faces.floorRenderer;
    _leftWallRenderer = faces.leftWallRenderer;
    _rightWallRenderer = faces.rightWallRenderer;
    _floorGeometryCollider = faces.floorGeometryCollider;
    _leftWallGeometryCollider = faces.leftWallGeometryCollider;
    _rightWallGeometryCollider = faces.rightWallGeometryCollider;
}

void GridCube::Awake() {
    // Only the floor's scale is recorded, and Init applies it to the wall quads as well.
    _initialRendererLocalScale = _floorRenderer->transform().LocalScale();
}

void GridCube::Init(int i, int j, int k, engine::Vector3 position, engine::Quaternion rotation,
                    float roomCellSize) {
    _i = i;
    _j = j;
    _k = k;
    // Marked shown so that the forced Hide below really switches every face off.
    _floorEnabled = true;
    _leftWallEnabled = true;
    _rightWallEnabled = true;

    transform().SetPosition(position);
    transform().SetRotation(rotation);

    // The cube's position is its centre, so each face sits half a cell away from it: with a cell
    // size of 2 the floor lies at y = -1, the left wall at x = 1 and the right wall at z = -1, all
    // in local space.
    const float half = roomCellSize / 2.0f;
    SizeFace(*_floorRenderer, _floorGeometryCollider.Get(), _initialRendererLocalScale,
             roomCellSize, {0.0f, -half, 0.0f});
    // The wall quads are authored to fit the floor quad's scale.
    SizeFace(*_leftWallRenderer, _leftWallGeometryCollider.Get(), _initialRendererLocalScale,
             roomCellSize, {half, 0.0f, 0.0f});
    SizeFace(*_rightWallRenderer, _rightWallGeometryCollider.Get(), _initialRendererLocalScale,
             roomCellSize, {0.0f, 0.0f, -half});

    // The forced path also sets "_Enabled" to 0, so the first Show fades in from nothing.
    Hide(CanPlaceOptions::All, true);
}

void GridCube::Show(CanPlaceOptions canPlaceOptions, bool notEmpty, bool geometry) {
    const bool floor = HasFlag(canPlaceOptions, CanPlaceOptions::Floor);
    const bool leftWall = HasFlag(canPlaceOptions, CanPlaceOptions::LeftWall);
    const bool rightWall = HasFlag(canPlaceOptions, CanPlaceOptions::RightWall);
    // A fade-out left running would switch the renderer object off at its end, under a face that
    // is shown again by then.
    if (floor) _currentFloorColorTweener.Kill();
    if (leftWall) _leftWallColorTweener.Kill();
    if (rightWall) _rightWallColorTweener.Kill();

    const float notEmptyValue = notEmpty ? 1.0f : 0.0f;
    // Faces already shown are passed over, so notEmpty and geometry reach only those that come on
    // in this call. To change either on a shown face, hide it first.
    if (floor && !_floorEnabled) {
        ShowFace(*_floorRenderer, _floorGeometryCollider.Get(), _floorEnabled,
                 _currentFloorColorTweener, notEmptyValue, geometry);
    }
    if (leftWall && !_leftWallEnabled) {
        ShowFace(*_leftWallRenderer, _leftWallGeometryCollider.Get(), _leftWallEnabled,
                 _leftWallColorTweener, notEmptyValue, geometry);
    }
    if (rightWall && !_rightWallEnabled) {
        ShowFace(*_rightWallRenderer, _rightWallGeometryCollider.Get(), _rightWallEnabled,
                 _rightWallColorTweener, notEmptyValue, geometry);
    }
}

void GridCube::Hide(CanPlaceOptions canPlaceOptions, bool force) {
    const bool floor = HasFlag(canPlaceOptions, CanPlaceOptions::Floor);
    const bool leftWall = HasFlag(canPlaceOptions, CanPlaceOptions::LeftWall);
    const bool rightWall = HasFlag(canPlaceOptions, CanPlaceOptions::RightWall);
    // A fade-in left running would keep driving "_Enabled" towards 1 while the face is meant to
    // go.
    if (floor) _currentFloorColorTweener.Kill();
    if (leftWall) _leftWallColorTweener.Kill();
    if (rightWall) _rightWallColorTweener.Kill();

    // The flag is false from the start of a fade-out, so a second Hide does not begin another fade
    // for the same face.
    if (floor && _floorEnabled) {
        HideFace(*_floorRenderer, _floorGeometryCollider.Get(), _floorEnabled,
                 _currentFloorColorTweener, force);
    }
    if (leftWall && _leftWallEnabled) {
        HideFace(*_leftWallRenderer, _leftWallGeometryCollider.Get(), _leftWallEnabled,
                 _leftWallColorTweener, force);
    }
    if (rightWall && _rightWallEnabled) {
        HideFace(*_rightWallRenderer, _rightWallGeometryCollider.Get(), _rightWallEnabled,
                 _rightWallColorTweener, force);
    }
}

void GridCube::SetHovered(bool hovered, bool availableForPlace, bool force) {
    // Kept even when no face is shown, so Hovered can be true for a cube with nothing visible.
    _hovered = hovered;
    const float hoveredValue = hovered ? 1.0f : 0.0f;
    // Hidden faces can be left out because ShowFace sets "_Hovered" to 0 when they come on.
    if (_floorEnabled || force) FaceMaterial(*_floorRenderer).SetFloat(HoveredId(), hoveredValue);
    if (_leftWallEnabled || force) {
        FaceMaterial(*_leftWallRenderer).SetFloat(HoveredId(), hoveredValue);
    }
    if (_rightWallEnabled || force) {
        FaceMaterial(*_rightWallRenderer).SetFloat(HoveredId(), hoveredValue);
    }

    // Only the cells under the held item may look blocked: a face left behind, or one shown
    // fresh after a turn, must look calm whatever the last fit test said.
    const float canPlaceValue = availableForPlace || !hovered ? 1.0f : 0.0f;
    // Written to hidden faces too: ShowFace does not reset "_CanPlace", so a stale 0 would show up
    // on the next Show.
    FaceMaterial(*_floorRenderer).SetFloat(CanPlaceId(), canPlaceValue);
    FaceMaterial(*_leftWallRenderer).SetFloat(CanPlaceId(), canPlaceValue);
    FaceMaterial(*_rightWallRenderer).SetFloat(CanPlaceId(), canPlaceValue);
}

bool GridCube::GridEnabled(CanPlaceOptions canPlaceOptions) const noexcept {
    // One match is enough: asking for Floor and LeftWall is true with only the floor shown. A face
    // counts from the moment its fade-in starts and stops counting the moment its fade-out starts.
    return (HasFlag(canPlaceOptions, CanPlaceOptions::LeftWall) && _leftWallEnabled) ||
           (HasFlag(canPlaceOptions, CanPlaceOptions::RightWall) && _rightWallEnabled) ||
           (HasFlag(canPlaceOptions, CanPlaceOptions::Floor) && _floorEnabled);
}

engine::Renderer* GridCube::FaceRenderer(GridSide side) const noexcept {
    // With no default label, compilers can warn when a new side is added without a case here; a
    // value outside the enum falls through to null.
    switch (side) {
        case GridSide::Floor:
            return _floorRenderer.Get();
        case GridSide::LeftWall:
            return _leftWallRenderer.Get();
        case GridSide::RightWall:
            return _rightWallRenderer.Get();
    }
    return nullptr;
}

engine::GameObject* GridCube::FaceGeometryCollider(GridSide side) const noexcept {
    switch (side) {
        case GridSide::Floor:
            return _floorGeometryCollider.Get();
        case GridSide::LeftWall:
            return _leftWallGeometryCollider.Get();
        case GridSide::RightWall:
            return _rightWallGeometryCollider.Get();
    }
    return nullptr;
}

void GridCube::ShowFace(engine::Renderer& renderer, engine::GameObject* geometryCollider,
                        bool& enabled, engine::Tween& colorTweener, float notEmpty, bool geometry) {
    // The tween's lambdas hold their own shared pointer, which keeps the material alive for as
    // long as they exist.
    const std::shared_ptr<engine::Material> material = renderer.Materials().front();
    // Set before the object is switched on, so the face does not appear with the hover or
    // furniture look of its last use.
    material->SetFloat(HoveredId(), 0.0f);
    material->SetFloat(NotEmptyId(), notEmpty);
    renderer.gameObject().SetActive(true);
    // The fade starts from the current "_Enabled" value, so a face caught halfway through hiding
    // climbs from about 0.5 instead of flashing from 0. It still takes the full _showHideTime.
    colorTweener =
        engine::TweenFloat([material] { return material->GetFloat(EnabledId()); },
                           [material](float value) { material->SetFloat(EnabledId(), value); },
                           1.0f, _showHideTime)
            .SetEase(engine::Ease::Flash)
            .SetTarget(&renderer.gameObject());
    enabled = true;
    // Without geometry the collider is left as it is, which is off, since HideFace switches it off
    // each time.
    if (geometry && geometryCollider != nullptr) geometryCollider->SetActive(true);
}

void GridCube::HideFace(engine::Renderer& renderer, engine::GameObject* geometryCollider,
                        bool& enabled, engine::Tween& colorTweener, bool force) {
    const std::shared_ptr<engine::Material> material = renderer.Materials().front();
    if (force) {
        material->SetFloat(EnabledId(), 0.0f);
        renderer.gameObject().SetActive(false);
    } else {
        // The object has to stay active while the value fades, or the face would vanish at once;
        // the completion step switches it off at the end.
        engine::GameObject* face = &renderer.gameObject();
        colorTweener =
            engine::TweenFloat([material] { return material->GetFloat(EnabledId()); },
                               [material](float value) { material->SetFloat(EnabledId(), value); },
                               0.0f, _showHideTime)
                .SetEase(engine::Ease::Flash)
                .SetTarget(face)
                .OnComplete([face] { face->SetActive(false); });
    }
    // Cleared without waiting for the fade, so a Show that arrives in the middle sees a hidden
    // face and starts a new fade-in.
    enabled = false;
    if (geometryCollider != nullptr) geometryCollider->SetActive(false);
}

}  // namespace game
