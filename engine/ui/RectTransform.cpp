/*
 * Works out a UI object's rectangle from its parent's and writes the resulting position into the
 * Transform, while accepting moves that others make to that Transform. Sizes are computed on
 * demand by walking up the parents, but positions are stored and stay as they are until the next
 * placement. SyncFromTransform first turns an outside move into an anchored position; Place then
 * writes anchor point plus anchored position and remembers what it wrote. Changes of anchors,
 * pivot or size keep that order and repeat it for the children, whose anchor points depend on the
 * new rectangle.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect RectTransform::LocalRect() const {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent != nullptr ? parent->LocalRect().size : Vector2{0.0f};
    // With a parent 200 wide, anchors 0 and 1 and a size delta of -20, the width is 200 * 1 - 20 =
    // 180. Equal anchors cancel the parent's share and leave the size delta alone.
    const Vector2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot * size, size};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect rect = LocalRect();
    const Matrix4 toWorld = transform().LocalToWorldMatrix();
    const Vector2 low = rect.min;
    const Vector2 high = rect.Max();
    auto world = [&](float x, float y) { return Vector3(toWorld * Vector4(x, y, 0.0f, 1.0f)); };
    return {world(low.x, low.y), world(low.x, high.y), world(high.x, high.y), world(high.x, low.y)};
}

Vector2 RectTransform::AnchoredPosition() const {
    if (ParentRect() == nullptr) return Vector2(transform().LocalPosition());
    if (MovedSincePlaced()) return AnchoredFromTransform();
    return _anchoredPosition;
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SetAnchors(value, _anchorMax);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    SetAnchors(_anchorMin, value);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Must run before the anchors change: for an object not yet placed under this parent, the sync
    // measures against the current anchors.
    SyncFromTransform();
    _anchorMin = min;
    _anchorMax = max;
    PlaceSubtree();
}

void RectTransform::SetPivot(Vector2 value) {
    SyncFromTransform();
    _pivot = value;
    PlaceSubtree();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    SyncFromTransform();
    _sizeDelta = value;
    PlaceSubtree();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    _anchoredPosition = value;
    // Keeps a later sync from replacing this value with the transform's position when the object
    // has not been placed yet.
    _anchoredPositionSet = true;
    if (ParentRect() == nullptr) {
        transform().SetLocalPosition({value, transform().LocalPosition().z});
        return;
    }
    Place();
}

std::optional<Vector2> RectTransform::ScreenPointToLocal(Vector2 screenPosition) const {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (canvas == nullptr) return std::nullopt;
    const std::optional<Vector3> world = canvas->ScreenToWorldPoint(screenPosition);
    if (!world) return std::nullopt;
    return Vector2(transform().InverseTransformPoint(*world));
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

void RectTransform::ApplyLayout() {
    SyncFromTransform();
    Place();
}

const RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().Parent();
    return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::AnchorPoint() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) return Vector2{0.0f};
    const Rect parentRect = parent->LocalRect();
    // The pivot picks a point between the anchors: for a parent from -100 to 100, anchors 0 and 1
    // and pivot 0.25 give -100 + 200 * 0.25 = -50.
    return parentRect.min + parentRect.size * glm::mix(_anchorMin, _anchorMax, _pivot);
}

bool RectTransform::MovedSincePlaced() const {
    if (!_placed) return !_anchoredPositionSet;
    // The exact comparison relies on Place recording the same value that it writes.
    return transform().Parent() != _placedParent ||
           Vector2(transform().LocalPosition()) != _placedAt;
}

Vector2 RectTransform::AnchoredFromTransform() const {
    const bool sameParent = _placed && transform().Parent() == _placedParent;
    return Vector2(transform().LocalPosition()) - (sameParent ? _placedAnchorPoint : AnchorPoint());
}

void RectTransform::SyncFromTransform() {
    if (ParentRect() == nullptr || !MovedSincePlaced()) return;
    _anchoredPosition = AnchoredFromTransform();
    _anchoredPositionSet = true;
}

void RectTransform::Place() {
    if (ParentRect() == nullptr) return;
    _placedAnchorPoint = AnchorPoint();
    _placedAt = _anchoredPosition + _placedAnchorPoint;
    _placedParent = transform().Parent();
    _placed = true;
    transform().SetLocalPosition({_placedAt, transform().LocalPosition().z});
}

void RectTransform::PlaceSubtree() {
    Place();
    for (Transform* child : transform().Children()) {
        // The walk stops at a child without a RectTransform, since anything below that child has
        // no parent rectangle to follow.
        if (auto* rect = child->gameObject().GetComponent<RectTransform>()) {
            rect->SyncFromTransform();
            rect->PlaceSubtree();
        }
    }
}

}  // namespace engine
