#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace game {

// Keeps an element of a row of buttons beside the one before it, or in that one's place while
// it is hidden, so a hidden button leaves no gap in the row.
class RowSlot final : public engine::Component {
public:
    // The button before this one, and this one's anchored positions beside it and in its place.
    void Configure(engine::GameObject& before, engine::Vector2 beside, engine::Vector2 inItsPlace);

protected:
    void Update() override;

private:
    engine::Ref<engine::GameObject> _before;
    engine::Vector2 _beside{0.0f};
    engine::Vector2 _inItsPlace{0.0f};
};

}  // namespace game
