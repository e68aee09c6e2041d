#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class Graphic;
class Scene;

// The root of a UI hierarchy: it lays out the RectTransforms below it and
// turns their graphics into one UiDrawList.
//
// A screen-space canvas must be a root object. It drives its own transform:
// its local units are those of a 1080 x 1920 portrait reference screen, scaled
// to the real screen so that the whole reference screen fits (expand), or by
// matching its width, its height or a blend of both, so world positions under
// it are screen pixels; a landscape screen is measured against a wider
// reference screen, whose height leaves the interface's rows room beside the
// scene. It covers the screen's safe area, and a unit is never
// less than a third of a point, so kMinTouchUnits always reach a finger's size. A world-space
// canvas is placed by its transform; its RectTransform's size delta is its size in world units, and
// it needs an event camera to be touched.
//
// Canvases are not nested: a canvas draws its whole subtree.
class Canvas final : public Component {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };
    enum class ScreenMatchMode { Expand, MatchWidthOrHeight };
    static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};
    static constexpr Vector2 kLandscapeReference{2880.0f, 1620.0f};
    static constexpr float kUnitsPerPointAtMost = 3.0f;
    // The least a control measures, in units: 44 points, a fingertip.
    static constexpr float kMinTouchUnits = 44.0f * kUnitsPerPointAtMost;

    [[nodiscard]] RenderMode GetRenderMode() const noexcept { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    // Screen canvases draw in ascending order, over the 3-D scene; the highest is touched first.
    [[nodiscard]] int SortOrder() const noexcept { return _sortOrder; }
    void SetSortOrder(int order) noexcept { _sortOrder = order; }
    // Expand scales by the smaller of the width and height ratios, so a layout made for the
    // reference screen never grows past the real one, whatever its aspect.
    [[nodiscard]] ScreenMatchMode GetScreenMatchMode() const noexcept { return _screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) noexcept { _screenMatchMode = mode; }
    // When matching: 0 scales by the width ratio, 1 by the height ratio, between blends them
    // logarithmically.
    [[nodiscard]] float MatchWidthOrHeight() const noexcept { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) noexcept { _matchWidthOrHeight = match; }
    // Screen pixels per canvas unit (screen space), or 1 (world space).
    [[nodiscard]] float ScaleFactor() const;
    // The part of the screen a screen-space canvas covers, in pixels: all of it but the
    // safe insets.
    [[nodiscard]] Rect SafeRect() const;
    // Glyph pixels per world unit for text on a world-space canvas.
    [[nodiscard]] float DynamicPixelsPerUnit() const noexcept { return _dynamicPixelsPerUnit; }
    void SetDynamicPixelsPerUnit(float pixels) noexcept { _dynamicPixelsPerUnit = pixels; }
    // Every label below is set this much larger, shrinking no further than it did before when
    // it would not fit.
    [[nodiscard]] float TextScale() const noexcept { return _textScale; }
    void SetTextScale(float scale) noexcept { _textScale = scale; }
    // The camera through which touches reach a world-space canvas.
    [[nodiscard]] Camera* WorldCamera() const noexcept { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);

    // The world point on the canvas's plane under a screen position, or
    // nothing (a world canvas without camera, or seen edge-on or from behind its camera).
    [[nodiscard]] std::optional<Vector3> ScreenToWorldPoint(Vector2 screenPosition) const;

    // Lays the canvas out and rebuilds its draw list for this frame.
    void Rebuild();
    // Lays a screen-space canvas out for the screen's size now, drawing nothing; a canvas
    // otherwise follows the screen only as it is drawn or touched.
    void FitScreen();
    // The list as last rebuilt; valid while the canvas lives.
    [[nodiscard]] const UiDrawList& DrawList() const noexcept { return _drawList; }
    // Lays the canvas out and returns the topmost raycast-target graphic under
    // the screen position, or nullptr. Subtrees of groups that do not block
    // raycasts are skipped, and scroll views hit only inside their rectangles.
    [[nodiscard]] Graphic* Raycast(Vector2 screenPosition);

    // Rebuilds every live canvas of the scene and returns their lists in
    // ascending sort order (ties in creation order), to be drawn in that order.
    // The pointers stay valid until the canvases are destroyed.
    [[nodiscard]] static std::vector<const UiDrawList*> CollectDrawLists(Scene& scene);
    // Live canvases, the first to be touched first: screen canvases by
    // descending sort order, then world canvases likewise.
    [[nodiscard]] static std::vector<Canvas*> InRaycastOrder(Scene& scene);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct WalkState {
        float alpha{1.0f};
        bool blocksRaycasts{true};
        std::optional<Rect> clip;  // in canvas-local units
    };
    using Visitor = std::function<void(Graphic&, const WalkState&)>;

    void DriveScreenTransform();
    void Walk(GameObject& object, WalkState state, const Visitor& visit);
    [[nodiscard]] Vector4 PixelClip(const std::optional<Rect>& clip) const;

    float _textScale{1.0f};
    RenderMode _renderMode{RenderMode::ScreenSpace};
    int _sortOrder{0};
    ScreenMatchMode _screenMatchMode{ScreenMatchMode::Expand};
    float _matchWidthOrHeight{0.0f};
    float _dynamicPixelsPerUnit{100.0f};
    Ref<Camera> _worldCamera;
    UiDrawList _drawList;
};

}  // namespace engine
