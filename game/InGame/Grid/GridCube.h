#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/InGame/Grid/GridSide.h"
#include "game/InGame/Items/CanPlaceOptions.h"

namespace game {

// One cube of the room grid and the three faces (floor, left wall, right wall) it can show.
// Each face is a quad with its own "GridFace" material instance and a touch collider below it,
// so a face can be hit by a touch ray only while it is shown; a geometry collider per face is
// active only while the face is shown as lying on fixed room furniture.
//
// Made from the grid cube template (Views/GridCubeTemplate), which hands over the face parts
// with SetFaces before the object is created. After Init every face is hidden.
//
// NOTE: GridManager remembers which cubes it has hovered so that a drag frame only resets those;
// hover cubes of a managed grid through GridManager, not with SetHovered directly.
class GridCube final : public engine::Component {
public:
    // The parts of the template, each face's quad and geometry collider on its own child object.
    struct Faces {
        engine::Renderer* floorRenderer{nullptr};
        engine::Renderer* leftWallRenderer{nullptr};
        engine::Renderer* rightWallRenderer{nullptr};
        engine::GameObject* floorGeometryCollider{nullptr};
        engine::GameObject* leftWallGeometryCollider{nullptr};
        engine::GameObject* rightWallGeometryCollider{nullptr};
    };
    // Called by the template, before the object is created.
    void SetFaces(const Faces& faces);

    // Seconds a face takes to fade in or out.
    [[nodiscard]] float ShowHideTime() const noexcept { return _showHideTime; }

    // Places the cube at `position` (world) and sizes its faces for `roomCellSize` (the template
    // is authored for a cell size of 1); then hides every face at once.
    void Init(int i, int j, int k, engine::Vector3 position, engine::Quaternion rotation,
              float roomCellSize);

    [[nodiscard]] int I() const noexcept { return _i; }
    [[nodiscard]] int J() const noexcept { return _j; }
    [[nodiscard]] int K() const noexcept { return _k; }
    [[nodiscard]] engine::Vector3Int Indexes() const noexcept { return {_i, _j, _k}; }

    // Fades in the faces of the given sides that are not shown yet: "_Hovered" 0, "_NotEmpty"
    // from notEmpty, renderer object on, "_Enabled" to 1; with geometry their geometry colliders
    // come on too. A running fade of each given side is stopped first.
    void Show(CanPlaceOptions canPlaceOptions, bool notEmpty, bool geometry);
    // Fades out (or with force, switches off at once) the shown faces of the given sides. The
    // shown flag and the geometry collider go off at once; without force the renderer object
    // goes off when the fade ends.
    void Hide(CanPlaceOptions canPlaceOptions, bool force);
    // Sets "_Hovered" on the shown faces (on all three with force) and "_CanPlace" on all three:
    // availableForPlace while hovered, 1 (may place) when not.
    void SetHovered(bool hovered, bool availableForPlace, bool force);
    // True when one of the given sides has its face shown now.
    [[nodiscard]] bool GridEnabled(CanPlaceOptions canPlaceOptions) const noexcept;

    // Whether the cube belongs to the footprint under the finger.
    [[nodiscard]] bool Hovered() const noexcept { return _hovered; }
    // The quad of one face, with its own material instance.
    [[nodiscard]] engine::Renderer* FaceRenderer(GridSide side) const noexcept;
    // The geometry collider object of one face.
    [[nodiscard]] engine::GameObject* FaceGeometryCollider(GridSide side) const noexcept;

protected:
    void Awake() override;

private:
    void ShowFace(engine::Renderer& renderer, engine::GameObject* geometryCollider, bool& enabled,
                  engine::Tween& colorTweener, float notEmpty, bool geometry);
    void HideFace(engine::Renderer& renderer, engine::GameObject* geometryCollider, bool& enabled,
                  engine::Tween& colorTweener, bool force);

    float _showHideTime{0.3f};
    engine::Ref<engine::Renderer> _floorRenderer;
    engine::Ref<engine::Renderer> _leftWallRenderer;
    engine::Ref<engine::Renderer> _rightWallRenderer;
    engine::Ref<engine::GameObject> _floorGeometryCollider;
    engine::Ref<engine::GameObject> _leftWallGeometryCollider;
    engine::Ref<engine::GameObject> _rightWallGeometryCollider;
    engine::Vector3 _initialRendererLocalScale{1.0f};
    int _i{0};
    int _j{0};
    int _k{0};
    bool _floorEnabled{false};
    bool _leftWallEnabled{false};
    bool _rightWallEnabled{false};
    bool _hovered{false};
    engine::Tween _currentFloorColorTweener;
    engine::Tween _leftWallColorTweener;
    engine::Tween _rightWallColorTweener;
};

}  // namespace game
