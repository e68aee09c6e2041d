#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that want to know when a touch that began on
// their element also ends on it, without a drag in between. The handlers are
// those of the first object, from the touched element up through its parents,
// that has any, both when the touch begins and when it ends.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
