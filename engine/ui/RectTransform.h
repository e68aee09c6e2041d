#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The 2-D layout of a UI object inside its parent's rectangle: anchors, pivot,
// anchored position and size delta, as fractions and units of the parent rect.
//
// The engine Transform stays the truth for where the object is: rotation and
// scale are simply its local rotation and scale, and the layout writes the
// local x/y position (anchored position + the anchor point in the parent). So
// a tween that moves a UI object's transform just works: the next layout pass
// reads the moved position back as the new anchored position. Until an
// anchored position is set, the transform's position is taken as it stands
// (so does a move to another parent). Positions follow anchor, pivot and size
// changes at once (for the subtree); they follow a new screen size at the
// next layout pass (the canvas runs one when it draws and when the event
// system looks for a hit).
//
// A RectTransform whose parent has none is a layout root (a canvas, or a
// template not yet placed under one): its rectangle is its size delta; an
// anchored position given to it is its local position, and is kept as the
// anchored position once it is put under a parent.
class RectTransform final : public Component {
public:
    // Lower-left corner, relative to the pivot, in local units.
    [[nodiscard]] Rect LocalRect() const;
    // The corners in world space: bottom-left, top-left, top-right, bottom-right.
    // On a screen-space canvas world space is screen pixels.
    [[nodiscard]] std::array<Vector3, 4> WorldCorners() const;

    [[nodiscard]] Vector2 AnchorMin() const noexcept { return _anchorMin; }
    [[nodiscard]] Vector2 AnchorMax() const noexcept { return _anchorMax; }
    [[nodiscard]] Vector2 Pivot() const noexcept { return _pivot; }
    [[nodiscard]] Vector2 SizeDelta() const noexcept { return _sizeDelta; }
    // Pivot position relative to the anchor point.
    [[nodiscard]] Vector2 AnchoredPosition() const;
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);

    // The point under a screen position in this object's local space, or
    // nothing when it has no canvas or the canvas cannot see the point.
    [[nodiscard]] std::optional<Vector2> ScreenPointToLocal(Vector2 screenPosition) const;

    // The RectTransform of the object, added when it has none.
    static RectTransform& Of(GameObject& object);

    // Places this object for its parent's current rectangle, first taking a
    // move of its transform made since the last placement as a new anchored
    // position. Canvases call it top-down.
    void ApplyLayout();

private:
    [[nodiscard]] const RectTransform* ParentRect() const;
    // Where the anchors put the pivot, relative to the parent's pivot.
    [[nodiscard]] Vector2 AnchorPoint() const;
    // Our own placement is stale: the transform moved or changed parent since.
    [[nodiscard]] bool MovedSincePlaced() const;
    // The anchored position the transform's place gives, against the anchors
    // as they were when it was put there.
    [[nodiscard]] Vector2 AnchoredFromTransform() const;
    void SyncFromTransform();
    void Place();
    void PlaceSubtree();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _anchoredPosition{0.0f};

    bool _anchoredPositionSet{false};
    // What the last placement wrote, to tell our moves from everyone else's.
    bool _placed{false};
    const Transform* _placedParent{nullptr};
    Vector2 _placedAt{0.0f};
    Vector2 _placedAnchorPoint{0.0f};
};

}  // namespace engine
