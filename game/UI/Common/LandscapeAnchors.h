#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

// Anchors an element one way on an upright screen and another on a wide one, such as a panel
// under the room that goes beside it when the screen is turned: the room keeps the height.
class LandscapeAnchors final : public engine::Component {
public:
    // The upright anchors are the element's own when this is configured.
    void Configure(engine::Vector2 landscapeMin, engine::Vector2 landscapeMax);

protected:
    void Update() override;

private:
    engine::Vector2 _portraitMin{0.0f};
    engine::Vector2 _portraitMax{0.0f};
    engine::Vector2 _landscapeMin{0.0f};
    engine::Vector2 _landscapeMax{0.0f};
};

}  // namespace game
