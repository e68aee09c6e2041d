#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;

// Hands the touch of the touch detector to the UI, once per frame in Update.
//
// WARNING: add it to the scene before every component that reads the touch
// (it updates in creation order), so that a touch claimed by the UI is never
// seen by the world, not even in its first frame. Nothing should read the
// touch in FixedUpdate, which runs before any Update.
//
// A touch that begins on a raycast-target graphic of a live canvas is claimed
// for the UI (TouchDetector::ClaimForUi) whether or not anything handles it.
// The topmost graphic wins: canvases in Canvas::InRaycastOrder, and within one
// the last drawn. Below a canvas group that is not interactable the touch is
// claimed but nobody is told. Otherwise the element's pointer-down handlers
// run in that frame; movement past the drag threshold starts a drag (and
// rules out the click); when the touch ends the pointer-up handlers run, then
// the click handlers if it ended over the same click handler it began on. A
// cancelled touch ends its drag and its press but clicks nothing.
class EventSystem final : public Component {
public:
    // Screen pixels a touch must travel before it becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    // The graphic the current touch began on, or nullptr when the UI has no touch.
    [[nodiscard]] Graphic* PressedGraphic() const noexcept { return _pressed.Get(); }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Press(Vector2 position);
    void Follow(Vector2 position);
    void Release(Vector2 position, bool clicked);
    void Reset();

    bool _tracking{false};
    bool _dragging{false};
    bool _clickable{false};
    Ref<Graphic> _pressed;
    Ref<GameObject> _upTarget;
    Ref<GameObject> _clickTarget;
    Ref<GameObject> _dragTarget;
    PointerEventData _event;
};

}  // namespace engine
