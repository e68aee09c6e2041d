#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

struct RoomFraming;

// Puts the storage platform on its object in front of the room on an upright screen and right
// of it on a wide one, where the room keeps the screen's height; it follows the window as it
// turns. Each place's hidden end lies off the screen in the direction it slides.
class LandscapeStorage final : public engine::Component {
public:
    void Configure(const RoomFraming& room);

protected:
    void Update() override;

private:
    engine::Vector3 _front{0.0f};
    engine::Vector3 _frontHidden{0.0f};
    engine::Vector3 _beside{0.0f};
    engine::Vector3 _besideHidden{0.0f};
};

}  // namespace game
