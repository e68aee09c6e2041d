#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"

namespace engine {

class RectTransform;

// A horizontal scroll view. Its own rectangle is the viewport: the canvas
// clips everything below it to that rectangle, on screen and for touches.
// The content is a direct child RectTransform, usually wider than the viewport,
// which a drag slides left and right with the finger's movement, never past
// its ends (no inertia, no elastic overshoot): turning back after hitting an
// end moves it again at once. A drag that begins on a button inside it scrolls
// instead of clicking. Content no wider than the viewport stands in its middle,
// and a viewport that changes size keeps the content within its ends.
class ScrollRect final : public Component, public DragHandler {
public:
    [[nodiscard]] RectTransform* Content() const noexcept { return _content.Get(); }
    void SetContent(RectTransform* content);

    // 0 with the content's left edge at the viewport's, 1 with the right edges
    // together; 0 when the content is no wider than the viewport.
    [[nodiscard]] float HorizontalNormalizedPosition() const;
    // Clamped to 0..1.
    void SetHorizontalNormalizedPosition(float position);

    // Scrolls the least that brings the horizontal middle of `element`, somewhere in the
    // content, inside the viewport.
    void ScrollToShow(const RectTransform& element);

    void OnDrag(const PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    struct Span {
        float left{0.0f};
        float hidden{0.0f};  // content width the viewport cannot show
    };
    // The content's left edge and hidden width, in the viewport's local units.
    [[nodiscard]] Span ContentSpan() const;
    void MoveContent(float deltaX);
    // Where the content's left edge may be: from the viewport's left edge to as far left as its
    // hidden width, or the one place that centres content narrower than the viewport.
    [[nodiscard]] float ClampLeft(float left, const Span& span) const;

    Ref<RectTransform> _content;
};

}  // namespace engine
