#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that follow a touch once it has moved further than
// the drag threshold from where it was pressed. The event system picks the
// first object, from the touched element up through its parents, that has a
// drag handler; a drag cancels the click of that touch.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*eventData*/) {}
    virtual void OnDrag(const PointerEventData& eventData) = 0;
    virtual void OnEndDrag(const PointerEventData& /*eventData*/) {}
};

}  // namespace engine
