#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ItemsMovementManager;

// While a wall item is held, a turning arrow hovers over the floor by the other wall, where
// holding the item turns it to that wall; the arrow grows and firms up as the turn nears. Without
// it, nothing tells the player that pointing at the other wall is not how an item moves there.
class WallTurnHint final : public engine::Component {
public:
    // What the scene sets: the touch controller whose held item the hint follows. Adds the
    // arrow's sprite to this object, hidden.
    void Configure(ItemsMovementManager& controller);

    [[nodiscard]] bool Shown() const noexcept;

protected:
    void Update() override;

private:
    engine::Ref<ItemsMovementManager> _controller;
    engine::Ref<engine::SpriteRenderer> _icon;
};

}  // namespace game
