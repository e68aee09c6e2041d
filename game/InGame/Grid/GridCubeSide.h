#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/InGame/Grid/GridSide.h"

namespace game {

class GridCube;

// Sits on the touch collider of one cube face, so that a ray hit on the grid layer tells which
// cube and which side the finger is on.
class GridCubeSide final : public engine::Component {
public:
    explicit GridCubeSide(game::GridSide gridSide) : _gridSide(gridSide) {}

    [[nodiscard]] game::GridSide GridSide() const noexcept { return _gridSide; }
    // The cube this face belongs to; null before the object is created or once it is gone.
    [[nodiscard]] game::GridCube* GridCube() const noexcept { return _gridCube.Get(); }

protected:
    void Awake() override;

private:
    game::GridSide _gridSide;
    engine::Ref<game::GridCube> _gridCube;
};

}  // namespace game
