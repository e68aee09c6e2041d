/*
 * Slides a content rectangle horizontally behind a viewport, in the viewport's local units.
 * Dragging, jumping to a position and revealing an element each work out a wanted left edge, pass
 * it through ClampLeft and hand the difference to MoveContent. ContentSpan measures afresh each
 * time, so no scroll offset is stored, and Update repairs whatever a resize or outside move has
 * upset.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::SetContent(RectTransform* content) {
    // Nothing moves yet; the next Update brings the new content within its limits.
    _content = content;
}

float ScrollRect::HorizontalNormalizedPosition() const {
    if (!_content) return 0.0f;
    const Span span = ContentSpan();
    // Also keeps the division below from dividing by zero.
    if (span.hidden <= 0.0f) return 0.0f;
    const float viewportLeft = RectTransform::Of(gameObject()).LocalRect().min.x;
    return (viewportLeft - span.left) / span.hidden;
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    if (!_content) return;
    const Span span = ContentSpan();
    const float viewportLeft = RectTransform::Of(gameObject()).LocalRect().min.x;
    // With the viewport's left at -250 and 300 hidden, 0.25 puts the content's left edge at -325.
    const float left =
        viewportLeft - std::clamp(position, 0.0f, 1.0f) * std::max(span.hidden, 0.0f);
    MoveContent(ClampLeft(left, span) - span.left);
}

void ScrollRect::Update() {
    if (!_content) return;
    const Span span = ContentSpan();
    const float left = ClampLeft(span.left, span);
    // Only on a change: each move re-places the whole content.
    if (std::abs(left - span.left) > 1e-3f) MoveContent(left - span.left);
}

float ScrollRect::ClampLeft(float left, const Span& span) const {
    const float viewportLeft = RectTransform::Of(gameObject()).LocalRect().min.x;
    // A negative hidden width is spare room, split evenly: content of 300 in a viewport of 500 has
    // -200 hidden and starts 100 in from the left.
    if (span.hidden <= 0.0f) return viewportLeft - span.hidden / 2.0f;
    return std::clamp(left, viewportLeft - span.hidden, viewportLeft);
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!_content) return;
    const RectTransform& viewport = RectTransform::Of(gameObject());
    const std::optional<Vector2> now = viewport.ScreenPointToLocal(eventData.position);
    // Both ends of the movement are converted, so the content follows the finger whatever the
    // canvas scale.
    const std::optional<Vector2> before =
        viewport.ScreenPointToLocal(eventData.position - eventData.delta);
    if (!now || !before) return;
    // Never past the ends.
    const Span span = ContentSpan();
    MoveContent(ClampLeft(span.left + now->x - before->x, span) - span.left);
}

void ScrollRect::ScrollToShow(const RectTransform& element) {
    if (!_content) return;
    const RectTransform& viewport = RectTransform::Of(gameObject());
    const auto corners = element.WorldCorners();
    const std::optional<Vector2> middle =
        viewport.ScreenPointToLocal(Vector2((corners[0] + corners[2]) / 2.0f));
    if (!middle) return;
    // Half the element's width inside, where the viewport is wide enough for it.
    const Rect view = viewport.LocalRect();
    const float half = std::min(element.LocalRect().size.x / 2.0f, view.size.x / 2.0f);
    // At most one of the two cases below applies, as half is capped at half the viewport. For a
    // view from -250 to 250, a middle at 300 and a half of 50, the shift is -100.
    float shift = 0.0f;
    if (middle->x - half < view.min.x) shift = view.min.x - (middle->x - half);
    if (middle->x + half > view.min.x + view.size.x)
        shift = view.min.x + view.size.x - (middle->x + half);
    const Span span = ContentSpan();
    MoveContent(ClampLeft(span.left + shift, span) - span.left);
}

ScrollRect::Span ScrollRect::ContentSpan() const {
    const RectTransform& content = *_content;
    const float scale = content.transform().LocalScale().x;
    const Rect rect = content.LocalRect();
    // The local position is that of the content's pivot, so the scaled distance from pivot to left
    // edge is added.
    const float left = content.transform().LocalPosition().x + rect.min.x * scale;
    const float width = rect.size.x * scale;
    return {left, width - RectTransform::Of(gameObject()).LocalRect().size.x};
}

// Callers check that _content is set; the vertical position is kept.
void ScrollRect::MoveContent(float deltaX) {
    _content->SetAnchoredPosition(_content->AnchoredPosition() + Vector2{deltaX, 0.0f});
}

}  // namespace engine
