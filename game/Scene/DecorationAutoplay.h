#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Subscriptions.h"
#include "engine/math/Math.h"
#include "game/InGame/Items/CanPlaceOptions.h"

namespace game {

class ItemMovement;
class ItemsMovementManager;

// Plays a level's decoration through the real touch path: for each item still off the grid it
// finds a cube where the item fits with the grid's own operations, then presses on the item,
// drags to that cube and lifts, as a finger would. A drop that does not land tries the next
// fitting cube. With `quitWhenDone` it quits the application a moment after "OnLevelCompleted";
// otherwise it stops touching and leaves the rest of the level to its owner.
class DecorationAutoplay final : public engine::Component {
public:
    DecorationAutoplay(ItemsMovementManager& controller, bool quitWhenDone)
        : _controller(&controller), _quitWhenDone(quitWhenDone) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Stroke {
        int itemId{-1};
        std::vector<engine::Vector2> points;  // one pointer position per frame, down to up
        std::size_t next{0};
    };

    void OnLevelCompleted();
    [[nodiscard]] ItemMovement* NextItem() const;
    // The cubes, in scan order, where the item fits on its current surface.
    [[nodiscard]] std::vector<engine::Vector3Int> FittingCubes(const ItemMovement& item) const;
    // Where to touch so that the controller's finger ray meets the face of `cube` on the item's
    // side.
    [[nodiscard]] engine::Vector2 TouchPointFor(engine::Vector3Int cube,
                                                CanPlaceOptions surface) const;
    void StartStroke(ItemMovement& item);

    ItemsMovementManager* _controller;
    bool _quitWhenDone;
    Stroke _stroke;
    std::vector<int> _attempts;  // per item id: fitting cubes already tried
    bool _completed{false};
    int _framesSinceCompleted{0};
    engine::Subscriptions _subscriptions;
};

}  // namespace game
