#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

class ItemsMovementManager;

// The "Turn" and "Back" buttons beside an item selected by a tap or a key: shown only while one
// is, and kept next to it on the screen.
class SelectionButtons final : public engine::Component {
public:
    // The buttons sit in `row`, a child of `canvas`; all must outlive this.
    void Configure(ItemsMovementManager& controller, engine::Canvas& canvas,
                   engine::RectTransform& row, engine::Button& turn, engine::Button& back);

    [[nodiscard]] engine::Button* TurnButton() const noexcept { return _turn.Get(); }
    [[nodiscard]] engine::Button* BackButton() const noexcept { return _back.Get(); }

protected:
    void Update() override;

private:
    engine::Ref<ItemsMovementManager> _controller;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::RectTransform> _row;
    engine::Ref<engine::Button> _turn;
    engine::Ref<engine::Button> _back;
};

}  // namespace game
