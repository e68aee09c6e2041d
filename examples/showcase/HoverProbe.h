#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace showcase {

// Lights up the grid face under the finger (or the mouse), through the same
// path the game uses: the camera's ray, a ray cast on the faces' colliders and
// a per-face material value.
class HoverProbe : public engine::Component {
protected:
    void Update() override;

private:
    engine::Ref<engine::Renderer> _hovered;
};

}  // namespace showcase
