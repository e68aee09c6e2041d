#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyInput.h"
#include "engine/math/Math.h"
#include "game/InGame/Grid/GridSide.h"

namespace engine {
class Button;
class FocusRing;
}  // namespace engine

namespace game {

class ItemMovement;
class MetaHouseKeys;
class ItemsMovementManager;

// Plays the game with keys and gamepad buttons. While a room is decorated, Tab (shoulder
// buttons) cycles through the items and then the screen's buttons; arrows (D-pad, stick) move a
// cell cursor over the cells the selected item may use, on the floor and both walls; Enter or
// Space (A) puts it down, T (Y) turns it, Escape (B) sends it to storage and H asks for a hint.
// Elsewhere Tab and the arrows move the focus over the buttons and Enter presses the focused one.
class KeyboardPlay final : public engine::Component {
public:
    enum class Action { Next, Previous, Up, Down, Left, Right, Confirm, Turn, Back, Hint };

    // The game's meaning of a key; none for keys it does not use.
    [[nodiscard]] static std::optional<Action> ActionFor(engine::KeyPress press) noexcept;

    // `controller` may be null where no room is decorated; `hint` may be null.
    void Configure(engine::FocusRing& ring, ItemsMovementManager* controller, engine::Button* hint);
    // The meta house's rooms, which the keys reach through `house` while it is open.
    void SetHouseKeys(MetaHouseKeys* house);

    // The cell the cursor is on, and its side, while an item is selected and aimed.
    [[nodiscard]] std::optional<engine::Vector3Int> CursorCube() const;
    [[nodiscard]] GridSide CursorSide() const noexcept { return _cursorSide; }
    // Where a cell's face on `side` is on the screen.
    [[nodiscard]] engine::Vector2 ScreenOf(engine::Vector3Int cube, GridSide side) const;

    void Act(Action action);

protected:
    void Update() override;

private:
    struct Cell {
        engine::Vector3Int cube;
        GridSide side;
        bool flipped;
    };

    [[nodiscard]] bool Decorating() const;
    void Cycle(int step);
    void SelectItem(ItemMovement& item);
    void MoveCursor(engine::Vector2 direction);
    void AimCursor(const Cell& cell);
    // The cells the selected item may use in any of its poses.
    [[nodiscard]] std::vector<Cell> CellsForSelected() const;

    engine::Ref<engine::FocusRing> _ring;
    engine::Ref<ItemsMovementManager> _controller;
    engine::Ref<engine::Button> _hint;
    engine::Ref<MetaHouseKeys> _houseKeys;
    std::vector<Cell> _cells;
    std::optional<Cell> _cursor;
    GridSide _cursorSide{GridSide::Floor};
};

}  // namespace game
