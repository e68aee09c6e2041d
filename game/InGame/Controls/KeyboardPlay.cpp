/*
 * Lets a room be furnished with keys or a gamepad. Update turns each press into an Action, and Act
 * offers it to the house keys first, then to the selected item or the focus ring. While an item is
 * selected, _cells holds the cells it may be aimed at and _cursor the one it is aimed at:
 * SelectItem and a turn rebuild the list, MoveCursor picks a cell from it, and AimCursor turns the
 * item to suit and aims the controller. Presses do nothing until Configure has supplied a ring.
 */
#include "game/InGame/Controls/KeyboardPlay.h"

#include <algorithm>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "game/InGame/Controls/MetaHouseKeys.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Rooms/RoomData.h"
#include "game/InGame/Solver/LevelPlan.h"

namespace game {
namespace {

using engine::Key;
using engine::Vector2;
using engine::Vector3;

// How far off the arrow's direction a cell may lie and still be the next one (cos 70 degrees).
constexpr float kArrowCone = 0.34f;

}  // namespace

std::optional<KeyboardPlay::Action> KeyboardPlay::ActionFor(engine::KeyPress press) noexcept {
    switch (press.key) {
        case Key::Tab:
            return press.shift ? Action::Previous : Action::Next;
        case Key::PadRightShoulder:
            return Action::Next;
        case Key::PadLeftShoulder:
            return Action::Previous;
        case Key::Up:
        case Key::PadUp:
            return Action::Up;
        case Key::Down:
        case Key::PadDown:
            return Action::Down;
        case Key::Left:
        case Key::PadLeft:
            return Action::Left;
        case Key::Right:
        case Key::PadRight:
            return Action::Right;
        case Key::Return:
        case Key::Space:
        case Key::PadA:
            return Action::Confirm;
        case Key::T:
        case Key::PadY:
            return Action::Turn;
        case Key::Escape:
        case Key::PadB:
            return Action::Back;
        case Key::H:
        case Key::PadX:
            return Action::Hint;
        // A key with no action here; it leaves the switch for the empty result below.
        case Key::Backspace:
            break;
    }
    return std::nullopt;
}

// The controller and the hint button may be null: without a controller the keys drive only the
// ring, and without a button the hint action does nothing.
void KeyboardPlay::Configure(engine::FocusRing& ring, ItemsMovementManager* controller,
                             engine::Button* hint) {
    _ring = &ring;
    _controller = controller;
    _hint = hint;
}

void KeyboardPlay::SetHouseKeys(MetaHouseKeys* house) {
    _houseKeys = house;
}

void KeyboardPlay::Update() {
    // Presses are handled in order, so a later one in the same frame acts on the selection and
    // cursor an earlier one left.
    for (const engine::KeyPress press : App().Keys().Pressed()) {
        if (const std::optional<Action> action = ActionFor(press)) Act(*action);
    }
    // A tap, a drag or the level's end may have taken the selection away.
    if (_controller == nullptr || _controller->SelectedItem() == nullptr) _cursor.reset();
}

bool KeyboardPlay::Decorating() const {
    return _controller != nullptr && _controller->Active();
}

void KeyboardPlay::Act(Action action) {
    engine::FocusRing* ring = _ring.Get();
    if (ring == nullptr) return;
    // When the house keys report the action as handled, neither the ring nor an item sees it.
    if (MetaHouseKeys* house = _houseKeys.Get(); house != nullptr && house->Act(action, *ring))
        return;
    // Outside decorating the controller counts as absent, so arrows, Confirm and Back go to the
    // ring.
    ItemsMovementManager* controller = Decorating() ? _controller.Get() : nullptr;
    const bool selected = controller != nullptr && controller->SelectedItem() != nullptr;
    switch (action) {
        case Action::Next:
        case Action::Previous:
            Cycle(action == Action::Next ? 1 : -1);
            return;
        case Action::Up:
        case Action::Down:
        case Action::Left:
        case Action::Right: {
            if (!selected) {
                // The ring is stepped through as a single sequence, so up and left both go back,
                // down and right both go forward.
                ring->Step(action == Action::Up || action == Action::Left ? -1 : 1);
                return;
            }
            const Vector2 direction = action == Action::Up     ? Vector2{0, 1}
                                      : action == Action::Down ? Vector2{0, -1}
                                      : action == Action::Left ? Vector2{-1, 0}
                                                               : Vector2{1, 0};
            MoveCursor(direction);
            return;
        }
        case Action::Confirm:
            if (selected) {
                // With no cell aimed at, Confirm does nothing rather than place the item.
                if (_cursor) controller->PlaceSelected();
            } else {
                ring->Press();
            }
            return;
        case Action::Turn:
            if (!selected) return;
            controller->TurnSelected();
            // Rebuilt after the turn, because the list starts with the pose the item is in now.
            // Clearing the cursor makes MoveCursor choose a fresh starting cell, for which the
            // direction is not used.
            _cells = CellsForSelected();
            _cursor.reset();
            MoveCursor({0, 0});
            return;
        case Action::Back:
            if (selected) {
                controller->ReturnSelected();
            } else {
                ring->Clear();
            }
            return;
        case Action::Hint:
            // The key is tied to the button's own state, so it gives no hint while the button is
            // hidden or disabled.
            if (engine::Button* hint = _hint.Get(); hint != nullptr && hint->IsActiveAndEnabled()) {
                engine::FocusRing::Tap(*hint);
            }
            return;
    }
}

// While decorating, items and buttons form one circle of indexes, items first: with 3 items and 2
// buttons, index 3 is the first button. Otherwise only the ring moves.
void KeyboardPlay::Cycle(int step) {
    engine::FocusRing& ring = *_ring;
    if (!Decorating()) {
        ring.Step(step);
        return;
    }
    // The items still to place, then those in the room, then the screen's buttons.
    std::vector<ItemMovement*> items = App().GetScene().FindObjectsOfType<ItemMovement>();
    std::sort(items.begin(), items.end(), [](const ItemMovement* a, const ItemMovement* b) {
        // False sorts before true, so unplaced items lead, each group in order of id.
        return std::pair(a->Placed(), a->Id()) < std::pair(b->Placed(), b->Id());
    });
    const std::vector<engine::Button*> buttons = engine::FocusRing::Reachable(App().GetScene());
    const int count = static_cast<int>(items.size() + buttons.size());
    if (count == 0) return;
    int at = -1;
    if (ItemMovement* selected = _controller->SelectedItem()) {
        at = static_cast<int>(std::find(items.begin(), items.end(), selected) - items.begin());
    } else if (const auto found = std::find(buttons.begin(), buttons.end(), ring.Focused());
               found != buttons.end()) {
        at = static_cast<int>(items.size() + static_cast<std::size_t>(found - buttons.begin()));
    }
    // With nothing current, a step forward starts at the first entry and a step back at the last.
    // The second modulo is needed because a C++ remainder keeps its sign: of 5 entries, going back
    // from 0 gives (-1 % 5 + 5) % 5 = 4.
    const int next = at < 0 ? (step > 0 ? 0 : count - 1) : ((at + step) % count + count) % count;
    if (next < static_cast<int>(items.size())) {
        // An item and a button are not held together: the ring is cleared before an item is
        // selected, and the item is let go before a button is focused.
        ring.Clear();
        SelectItem(*items[static_cast<std::size_t>(next)]);
    } else {
        _controller->Deselect();
        ring.Focus(buttons[static_cast<std::size_t>(next) - items.size()]);
    }
}

void KeyboardPlay::SelectItem(ItemMovement& item) {
    _controller->Select(item);
    _cursor.reset();
    // Goes on only if the controller now holds this very item; otherwise the cursor stays empty.
    if (_controller->SelectedItem() != &item) return;
    _cells = CellsForSelected();
    // A placed item starts where it stood; another at the cell nearest the room's middle.
    if (item.Placed()) {
        for (const Cell& cell : _cells) {
            // Both the cube and the flip must match. If no cell does, the search falls through to
            // the starting cell chosen below.
            if (cell.cube == item.PlacedGridCubeIndexes() && cell.flipped == item.Flipped()) {
                AimCursor(cell);
                return;
            }
        }
    }
    MoveCursor({0, 0});
}

// Lists each cube and side once, with the flip of the first pose that reaches it. The item's id
// serves as its index in the plan's problem, so an id past the end gives no cells, as does a
// missing plan or selection; MoveCursor then does nothing.
std::vector<KeyboardPlay::Cell> KeyboardPlay::CellsForSelected() const {
    std::vector<Cell> cells;
    const ItemMovement* item = _controller->SelectedItem();
    const std::optional<LevelPlan> plan = LevelPlan::ForCurrentLevel();
    if (item == nullptr || !plan) return cells;
    const auto id = static_cast<std::size_t>(item->Id());
    if (id >= plan->Problem().Items().size()) return cells;
    const GridModel& model = plan->Problem().Model();
    // A copy, because the partition below reorders it.
    std::vector<ItemPose> poses = plan->Problem().Items()[id].poses;
    // The pose it is in comes first, so a cell both poses reach needs no turn.
    std::stable_partition(poses.begin(), poses.end(), [&](const ItemPose& pose) {
        return pose.flipped == item->Flipped() && pose.options == item->CurrentCanPlaceOptions();
    });
    for (const ItemPose& pose : poses) {
        const GridSide side = ItemsMovementManager::GetGridTypeForItem(pose.options);
        for (int index = 0; index < model.CellCount(); ++index) {
            const engine::Vector3Int cube = model.CellAt(index);
            if (!model.FaceShown(cube, side, pose.options, pose.size)) continue;
            const bool known = std::any_of(cells.begin(), cells.end(), [&](const Cell& cell) {
                return cell.cube == cube && cell.side == side;
            });
            if (!known) cells.push_back({cube, side, pose.flipped});
        }
    }
    return cells;
}

// Projects the middle of the cell's face, not of its cube, by moving half a cell towards the
// surface. For a cell of size 1 at (2, 0.5, 3), the floor face is at (2, 0, 3), the left wall's at
// (2.5, 0.5, 3) and the right wall's at (2, 0.5, 2.5). Without a cube or camera it gives (0, 0).
Vector2 KeyboardPlay::ScreenOf(engine::Vector3Int cube, GridSide side) const {
    const GridManager& grid = _controller->Grid();
    const GridCube* gridCube = grid.GetGridCube(cube);
    const engine::Camera* camera = _controller->TouchCamera();
    if (gridCube == nullptr || camera == nullptr) return Vector2{0.0f};
    const float half = grid.CurrentRoomData()->CellSize() / 2.0f;
    Vector3 face = gridCube->transform().Position();
    switch (side) {
        case GridSide::Floor:
            face.y -= half;
            break;
        case GridSide::LeftWall:
            face.x += half;
            break;
        case GridSide::RightWall:
            face.z -= half;
            break;
    }
    return Vector2(camera->WorldToScreenPoint(face));
}

void KeyboardPlay::MoveCursor(Vector2 direction) {
    if (_cells.empty()) return;
    const Cell* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    if (!_cursor) {
        // No cursor yet: of the cells on the item's own side, the one nearest their middle
        // where the item fits, so that Enter at once puts it down; the nearest when none fits.
        const GridSide side = ItemsMovementManager::GetGridTypeForItem(
            _controller->SelectedItem() != nullptr
                ? _controller->SelectedItem()->CurrentCanPlaceOptions()
                : CanPlaceOptions::Floor);
        std::vector<const Cell*> own;
        Vector2 middle{0.0f};
        for (const Cell& cell : _cells) {
            if (cell.side != side) continue;
            middle += ScreenOf(cell.cube, cell.side);
            own.push_back(&cell);
        }
        if (own.empty()) {
            for (const Cell& cell : _cells) own.push_back(&cell);
        } else {
            middle /= static_cast<float>(own.size());
        }
        std::stable_sort(own.begin(), own.end(), [&](const Cell* a, const Cell* b) {
            return glm::distance(ScreenOf(a->cube, a->side), middle) <
                   glm::distance(ScreenOf(b->cube, b->side), middle);
        });
        // FitsWhereAimed judges the current aim, so each candidate has to be aimed at in turn,
        // nearest first, and the first that fits stays as the cursor.
        for (const Cell* cell : own) {
            AimCursor(*cell);
            if (_controller->FitsWhereAimed()) return;
        }
        // The tries have left the cursor on a later candidate, so the shared call at the end
        // brings it back to the nearest.
        best = own.front();
    } else {
        // The nearest cell in the arrow's direction, nearer the straight line first; another
        // wall only past the last cell of this one.
        const Vector2 from = ScreenOf(_cursor->cube, _cursor->side);
        // The first pass looks only at the cursor's own side; the second takes in the others and
        // runs only if the first found nothing.
        for (const bool sameSide : {true, false}) {
            for (const Cell& cell : _cells) {
                if (sameSide && cell.side != _cursor->side) continue;
                const Vector2 offset = ScreenOf(cell.cube, cell.side) - from;
                const float length = glm::length(offset);
                // Skips the cursor's own cell and any drawn less than a pixel from it, which also
                // keeps the division below away from zero.
                if (length < 1.0f) continue;
                const float along = glm::dot(offset / length, direction);
                if (along < kArrowCone) continue;
                // Dividing by the cosine makes sideways cells count as farther: one 100 pixels
                // straight ahead scores 100, while one 90 pixels away at 60 degrees scores 180 and
                // loses. The cone test above keeps the divisor positive.
                const float score = length / along;
                if (score < bestScore) {
                    bestScore = score;
                    best = &cell;
                }
            }
            if (best != nullptr) break;
        }
    }
    if (best != nullptr) AimCursor(*best);
}

void KeyboardPlay::AimCursor(const Cell& cell) {
    ItemsMovementManager& controller = *_controller;
    ItemMovement* item = controller.SelectedItem();
    if (item == nullptr) return;
    // A cell of another pose: turn until the item is in it (at most three poses).
    for (int turn = 0; turn < 3 && ItemsMovementManager::GetGridTypeForItem(
                                       item->CurrentCanPlaceOptions()) != cell.side;
         ++turn) {
        // Turning changes the item's options, which the loop condition reads afresh, so it stops
        // as soon as the side matches. Only the side is compared, not the flip.
        controller.TurnSelected();
    }
    GridCube* cube = controller.Grid().GetGridCube(cell.cube);
    if (cube == nullptr) return;
    // Set only once the grid is known to have the cube, and held as a copy, so rebuilding _cells
    // does not disturb it.
    _cursor = cell;
    _cursorSide = cell.side;
    controller.AimAt(*cube);
}

// Empty until a cell has been aimed at, and again once Update finds the selection gone.
std::optional<engine::Vector3Int> KeyboardPlay::CursorCube() const {
    if (!_cursor) return std::nullopt;
    return _cursor->cube;
}

}  // namespace game
