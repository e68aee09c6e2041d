/*
 * Update turns the detector's current touch into Press, Follow or Release, which share one touch's
 * state in the members. Press picks the graphic and the objects to notify, Follow updates the
 * event and may start a drag, and Release sends the closing calls before Reset clears everything.
 * Those objects are chosen once at the press, so later events go to them wherever the finger
 * moves.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {
namespace {

Graphic* TopmostGraphic(Scene& scene, Vector2 position) {
    for (Canvas* canvas : Canvas::InRaycastOrder(scene)) {
        if (Graphic* hit = canvas->Raycast(position)) return hit;
    }
    return nullptr;
}

template <class Handler>
std::vector<Handler*> LiveHandlers(const GameObject& object) {
    // A separate list, so a handler that adds a component while Send is calling does not disturb
    // the loop there.
    std::vector<Handler*> handlers;
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component.get())) handlers.push_back(handler);
    }
    return handlers;
}

// The first object from `start` up through its parents with a live Handler.
template <class Handler>
GameObject* HandlerObject(GameObject& start) {
    for (Transform* t = &start.transform(); t != nullptr; t = t->Parent()) {
        if (!LiveHandlers<Handler>(t->gameObject()).empty()) return &t->gameObject();
    }
    return nullptr;
}

// Handlers may deactivate or destroy each other; each is asked again before its call.
template <class Handler, class Call>
void Send(const Ref<GameObject>& target, Call call) {
    GameObject* object = target.Get();
    if (object == nullptr || object->IsDestroyed()) return;
    for (Handler* handler : LiveHandlers<Handler>(*object)) {
        // Handler interfaces do not derive from Component, so this casts across to the component
        // that LiveHandlers found them on.
        if (dynamic_cast<Component*>(handler)->IsActiveAndEnabled()) call(*handler);
    }
}

}  // namespace

void EventSystem::Update() {
    TouchDetector& input = App().Input();
    if (!input.Active()) {
        // With no active touch, leftover state is dropped without telling any handler.
        Reset();
        return;
    }
    const Touch& touch = input.CurrentTouch();
    switch (touch.phase) {
        case TouchPhase::Began:
            Reset();
            Press(touch.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Follow(touch.position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // The last movement is applied first, so a final step past the threshold still begins
            // a drag and rules out the click.
            Follow(touch.position);
            Release(touch.position, touch.phase == TouchPhase::Ended);
            break;
    }
}

void EventSystem::OnDisable() {
    Reset();
}

void EventSystem::Press(Vector2 position) {
    Graphic* hit = TopmostGraphic(gameObject().GetScene(), position);
    if (hit == nullptr) return;
    App().Input().ClaimForUi();
    _tracking = true;
    _pressed = hit;
    _event = {position, position, Vector2{0.0f}};
    GameObject& element = hit->gameObject();
    // Returning here leaves the touch tracked but all targets null, so Follow and Release have
    // nobody to call.
    if (!CanvasGroup::AllowsInteraction(element)) return;

    _upTarget = HandlerObject<PointerUpHandler>(element);
    _clickTarget = HandlerObject<PointerClickHandler>(element);
    _dragTarget = HandlerObject<DragHandler>(element);
    _clickable = _clickTarget.Get() != nullptr;
    // Sent last: if a down handler disables this component, Reset runs and nothing below sets the
    // targets again.
    Send<PointerDownHandler>(Ref<GameObject>(HandlerObject<PointerDownHandler>(element)),
                             [&](PointerDownHandler& handler) { handler.OnPointerDown(_event); });
}

void EventSystem::Follow(Vector2 position) {
    if (!_tracking) return;
    // Must come before position is overwritten, since it still holds the previous event's place.
    _event.delta = position - _event.position;
    _event.position = position;
    // Straight distance from the press point, not path length: pressed at (100, 100) and now at
    // (106, 108) gives exactly 10, which starts the drag.
    if (!_dragging && _dragTarget &&
        glm::length(position - _event.pressPosition) >= kDragThreshold) {
        _dragging = true;
        _clickable = false;
        Send<DragHandler>(_dragTarget, [&](DragHandler& handler) { handler.OnBeginDrag(_event); });
    }
    // The frame that begins a drag also sends OnDrag, with the same event; a finger at rest sends
    // none.
    if (_dragging && _event.delta != Vector2{0.0f}) {
        Send<DragHandler>(_dragTarget, [&](DragHandler& handler) { handler.OnDrag(_event); });
    }
}

void EventSystem::Release(Vector2 position, bool clicked) {
    if (!_tracking) return;
    // Follow has already delivered the last movement, so the end and up handlers see no delta.
    _event.delta = Vector2{0.0f};
    if (_dragging) {
        Send<DragHandler>(_dragTarget, [&](DragHandler& handler) { handler.OnEndDrag(_event); });
    }
    Send<PointerUpHandler>(_upTarget,
                           [&](PointerUpHandler& handler) { handler.OnPointerUp(_event); });
    if (clicked && _clickable) {
        // Looked up after the up handlers have run, so changes they made to the UI count.
        Graphic* over = TopmostGraphic(gameObject().GetScene(), position);
        // Handler objects are compared, not graphics: a touch may begin on a button's icon and end
        // on its label and still click.
        if (over != nullptr && CanvasGroup::AllowsInteraction(over->gameObject()) &&
            HandlerObject<PointerClickHandler>(over->gameObject()) == _clickTarget.Get()) {
            Send<PointerClickHandler>(_clickTarget, [&](PointerClickHandler& handler) {
                handler.OnPointerClick(_event);
            });
        }
    }
    Reset();
}

void EventSystem::Reset() {
    _tracking = false;
    _dragging = false;
    _clickable = false;
    _pressed = nullptr;
    _upTarget = nullptr;
    _clickTarget = nullptr;
    _dragTarget = nullptr;
}

}  // namespace engine
