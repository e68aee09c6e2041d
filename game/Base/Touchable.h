#pragma once

#include "engine/ui/Text.h"

namespace game {

// A touch-receiving element: a text with no behaviour of its own. Left empty
// it draws nothing, yet as a raycast target it catches touches over its whole
// rectangle for the pointer handlers on its object.
class Touchable : public engine::Text {
protected:
    void Awake() override;
};

}  // namespace game
