#include "game/Scene/DecorationAutoplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/FocusRing.h"
#include "game/InGame/Common/LayersManager.h"
#include "game/InGame/Controls/KeyboardPlay.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Grid/FingerReach.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridCubeSide.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Grid/RoomView.h"
#include "game/InGame/Items/ItemData.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Levels/LevelManager.h"
#include "game/InGame/Rooms/RoomData.h"
#include "game/InGame/Solver/LevelPlan.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

constexpr int kMoveFrames = 8;
constexpr int kHoldFrames = 3;
// Long enough for the item to settle and the storage to take back a missed drop.
constexpr int kSettleFrames = 30;
constexpr int kFramesShownBeforeQuit = 60;
// A turn takes at most a second; three turns and some slack.
constexpr int kMaxTurnFrames = 60 * 5;
// As far as the controller looks for an item under a press.
constexpr float kPickDistance = 1000.0f;

}  // namespace

void DecorationAutoplay::OnEnable() {
    _subscriptions.Add(App().Events(), LevelEvents::OnLevelCompleted, this,
                       &DecorationAutoplay::OnLevelCompleted);
}

void DecorationAutoplay::OnDisable() {
    _subscriptions.Clear();
}

void DecorationAutoplay::OnLevelCompleted() {
    _completed = true;
    // One drag per item is the plan: more means drops missed and were played again.
    const LevelManager* levels = LevelManager::instance();
    const std::shared_ptr<const LevelsSetData> set =
        levels != nullptr ? levels->GetLevelSetData() : nullptr;
    if (_input == Input::Drag && set && static_cast<std::size_t>(_drags) != set->Items().size()) {
        engine::Log::Warning("[Autoplay] the level took " + std::to_string(_drags) + " drags for " +
                             std::to_string(set->Items().size()) + " items");
    }
}

void DecorationAutoplay::Update() {
    if (_completed) {
        if (_quitWhenDone && ++_framesSinceCompleted == kFramesShownBeforeQuit) App().Quit();
        return;
    }
    if (_input != Input::Drag) {
        PlayWithoutDrag();
        return;
    }
    engine::TouchDetector& input = App().Input();
    if (_stroke.itemId >= 0) {
        const ItemMovement* held = _controller->HeldItem();
        if (_stroke.next == _stroke.turnAt && _stroke.next == _stroke.points.size()) {
            // The controller may take the press only in the next frame.
            const bool gaveUp = ++_stroke.turnFrames >= kMaxTurnFrames;
            if (gaveUp) {
                engine::Log::Warning("[Autoplay] item " + std::to_string(_stroke.itemId) +
                                     " was not taken in its pose");
            }
            if (!FinishStroke(gaveUp)) {
                input.PointerMove(held == nullptr ? _stroke.points.back() : TurningPointFor(*held));
                return;
            }
        }
        const std::size_t index = _stroke.next++;
        if (index == 0) {
            input.PointerDown(_stroke.points.front());
        } else if (_stroke.next > _stroke.turnAt && index + 1 == _stroke.points.size()) {
            input.PointerUp(_stroke.points.back());
        } else if (index < _stroke.points.size()) {
            input.PointerMove(_stroke.points[index]);
        } else if (index >= _stroke.points.size() + kSettleFrames) {
            _stroke.itemId = -1;
        }
        return;
    }
    if (_stuck) return;
    ItemMovement* item = NextItem();
    if (item == nullptr) return;
    // Items glide onto the platform and back to it; a press waits until its item stands still.
    const Vector2 grip = *GripFor(*item);
    const bool still = item->Id() == _gripItem && glm::distance(grip, _grip) < 0.5f;
    _gripItem = item->Id();
    _grip = grip;
    if (!still) return;
    const auto id = static_cast<std::size_t>(item->Id());
    // A first drag, or a drop that missed: plan the items still off the grid afresh.
    if ((id >= _drops.size() || !_drops[id].planned) && !Plan()) {
        engine::Log::Error("[Autoplay] the items left cannot all be placed");
        _stuck = true;
        return;
    }
    StartStroke(*item, grip);
}

void DecorationAutoplay::PlayWithoutDrag() {
    // Enough presses to reach any item, turn it and walk the cursor across the room.
    constexpr int kMaxActionsPerItem = 120;
    constexpr int kPressFrames = 3;
    if (_stuck || _waitFrames-- > 0) return;
    ItemMovement* item = nullptr;
    for (ItemMovement* candidate : App().GetScene().FindObjectsOfType<ItemMovement>()) {
        if (candidate->Id() == _target) item = candidate;
    }
    if (item == nullptr || item->Placed()) {
        if (item != nullptr) _waitFrames = kSettleFrames;
        _target = -1;
        ItemMovement* next = NextItem();
        if (next == nullptr || _waitFrames > 0) return;
        const Vector2 grip = *GripFor(*next);
        const bool still = next->Id() == _gripItem && glm::distance(grip, _grip) < 0.5f;
        _gripItem = next->Id();
        _grip = grip;
        if (!still) return;
        _target = next->Id();
        _actionsForTarget = 0;
        item = next;
    }
    const auto id = static_cast<std::size_t>(item->Id());
    if ((id >= _drops.size() || !_drops[id].planned) && !Plan()) {
        engine::Log::Error("[Autoplay] the items left cannot all be placed");
        _stuck = true;
        return;
    }
    if (++_actionsForTarget > kMaxActionsPerItem) {
        engine::Log::Error("[Autoplay] item " + std::to_string(id) + " could not be placed");
        _stuck = true;
        return;
    }
    _waitFrames = kPressFrames;
    engine::TouchDetector& touch = App().Input();
    const auto tap = [this, &touch](Vector2 at) {
        ++_taps;
        touch.PointerDown(at);
        touch.PointerUp(at);
    };
    if (_controller->SelectedItem() != item) {
        if (_input == Input::Tap) {
            if (const std::optional<Vector2> grip = GripFor(*item)) tap(*grip);
        } else {
            PressKey(engine::Key::Tab);
        }
        return;
    }
    if (!InPose(*item)) {
        if (_input == Input::Keys) {
            PressKey(engine::Key::T);
        } else if (_helpers.turnButton != nullptr) {
            tap(engine::FocusRing::PressPoint(*_helpers.turnButton));
        }
        return;
    }
    Drop& drop = _drops[id];
    if (_input == Input::Tap) {
        const std::optional<Vector2> at = TapPointFor(drop);
        // Planned once: a tap that does not land has the rest planned again.
        drop.planned = false;
        if (at) {
            tap(*at);
            _waitFrames = kSettleFrames;
        } else {
            // Furniture in front hides every cell of this place: plan without it.
            _hidden.emplace_back(item->Id(), drop.candidate);
        }
        return;
    }
    const KeyboardPlay* keys = _helpers.keyboard;
    const std::optional<Vector3Int> cursor = keys != nullptr ? keys->CursorCube() : std::nullopt;
    if (!cursor) {
        PressKey(engine::Key::Right);
        return;
    }
    const GridSide side = ItemsMovementManager::GetGridTypeForItem(drop.options);
    const bool onACell = std::any_of(drop.cubes.begin(), drop.cubes.end(),
                                     [&](const auto& entry) { return entry.first == *cursor; });
    if (onACell && keys->CursorSide() == side) {
        drop.planned = false;
        PressKey(engine::Key::Return);
        _waitFrames = kSettleFrames;
        return;
    }
    // The arrow nearest the way from the cursor to the cell.
    const Vector2 way =
        keys->ScreenOf(drop.cubes.front().first, side) - keys->ScreenOf(*cursor, side);
    if (std::abs(way.x) > std::abs(way.y)) {
        PressKey(way.x > 0.0f ? engine::Key::Right : engine::Key::Left);
    } else {
        PressKey(way.y > 0.0f ? engine::Key::Up : engine::Key::Down);
    }
}

void DecorationAutoplay::PressKey(engine::Key key) {
    ++_keys;
    if (_helpers.pressKey) {
        _helpers.pressKey(key);
    } else {
        App().Keys().Queue(key);
    }
}

std::optional<Vector2> DecorationAutoplay::TapPointFor(const Drop& drop) const {
    const GridSide side = ItemsMovementManager::GetGridTypeForItem(drop.options);
    const GridManager& grid = _controller->Grid();
    const engine::Camera& camera = TouchCamera();
    // Where the solver found each face in reach: its middle may be hidden behind another face.
    for (const auto& [cube, touch] : drop.cubes) {
        const Vector3 face = FingerReach::WorldPoint(touch, grid.GetRoomCornerPosition(),
                                                     grid.CurrentRoomData()->CellSize());
        const Vector2 at(camera.WorldToScreenPoint(face));
        const engine::Ray ray = camera.ScreenPointToRay(at);
        const auto cell =
            engine::Physics::Raycast(ray, kPickDistance, _controller->Layers().GridLayer());
        if (!cell) continue;
        const auto* hitFace = cell->gameObject->GetComponent<GridCubeSide>();
        if (hitFace == nullptr || hitFace->GridSide() != side || hitFace->GridCube() == nullptr ||
            hitFace->GridCube()->Indexes() != cube) {
            continue;
        }
        const auto item = engine::Physics::Raycast(ray, kPickDistance,
                                                   _controller->Layers().ObstaclesCheckLayers());
        const bool itemInFront = item && item->gameObject->GetComponent<ItemMovement>() &&
                                 item->distance <= cell->distance;
        if (!itemInFront) return at;
    }
    return std::nullopt;
}

bool DecorationAutoplay::Plan() {
    const std::optional<LevelPlan> plan = LevelPlan::ForCurrentLevel();
    if (!plan) return false;
    const SolveResult result = plan->SolveTidiest(_hidden);
    if (result.outcome != SolveOutcome::Solved) return false;
    const LevelProblem& problem = plan->Problem();
    _drops.assign(problem.Items().size(), {});
    for (std::size_t id = 0; id < problem.Items().size(); ++id) {
        if (result.choice[id] < 0) continue;
        const LevelProblem::Item& item = problem.Items()[id];
        const LevelProblem::Candidate& candidate =
            item.candidates[static_cast<std::size_t>(result.choice[id])];
        const ItemPose& pose = item.poses[static_cast<std::size_t>(candidate.pose)];
        Drop& drop = _drops[id];
        drop = {true,
                result.choice[id],
                pose.flipped,
                pose.options,
                {{candidate.cube, candidate.touch}}};
        // The cell at the anchor is the footprint's corner nearest the camera; other cells
        // that give the same anchor come after it.
        const GridModel& grid = problem.Model();
        const FingerReach reach(grid, ItemsMovementManager::GetGridTypeForItem(pose.options),
                                pose.options, pose.size, RoomView::Forward());
        for (int index = 0; index < grid.CellCount(); ++index) {
            const Vector3Int cube = grid.CellAt(index);
            if (cube == candidate.cube ||
                grid.AdjustGridPosition(pose.options, cube, pose.size, cube) != candidate.anchor) {
                continue;
            }
            const std::optional<Vector3> touch = reach.TouchPoint(cube);
            if (!touch) continue;
            if (cube == candidate.anchor) {
                drop.cubes.insert(drop.cubes.begin(), {cube, *touch});
            } else {
                drop.cubes.emplace_back(cube, *touch);
            }
        }
    }
    return true;
}

std::optional<std::pair<Vector3Int, Vector3>> DecorationAutoplay::VisibleCube(
    const Drop& drop) const {
    for (const auto& [cube, touch] : drop.cubes) {
        std::optional<engine::RaycastHit> hit;
        if (!_controller->CheckGridUnderTouch(TouchPointFor(touch, drop.options), hit)) continue;
        const auto* face = hit->gameObject->GetComponent<GridCubeSide>();
        if (face != nullptr && face->GridCube() != nullptr &&
            face->GridSide() == ItemsMovementManager::GetGridTypeForItem(drop.options) &&
            face->GridCube()->Indexes() == cube) {
            return std::pair{cube, touch};
        }
    }
    return std::nullopt;
}

ItemMovement* DecorationAutoplay::NextItem() const {
    // Items waiting on the platform may cover each other: the first one a press can reach.
    ItemMovement* next = nullptr;
    for (ItemMovement* item : App().GetScene().FindObjectsOfType<ItemMovement>()) {
        if (item->Placed() || item == _controller->HeldItem() || !GripFor(*item)) continue;
        if (next == nullptr || item->Id() < next->Id()) next = item;
    }
    return next;
}

std::optional<Vector2> DecorationAutoplay::GripFor(const ItemMovement& item) const {
    const auto* collider = item.gameObject().GetComponent<engine::BoxCollider>();
    if (collider == nullptr) return std::nullopt;
    const engine::OrientedBox box = collider->WorldBox();
    const engine::Camera& camera = TouchCamera();
    // The middle first, then towards the top and the sides of the box.
    constexpr float kOffsets[][3] = {{0, 0, 0},        {0, 0.8f, 0},    {0.6f, 0.5f, 0},
                                     {-0.6f, 0.5f, 0}, {0, 0.5f, 0.6f}, {0, 0.5f, -0.6f}};
    for (const auto& offset : kOffsets) {
        Vector3 point = box.center;
        for (int axis = 0; axis < 3; ++axis) {
            point +=
                box.axes[static_cast<std::size_t>(axis)] * (offset[axis] * box.halfExtents[axis]);
        }
        const Vector2 screen(camera.WorldToScreenPoint(point));
        const auto hit = engine::Physics::Raycast(camera.ScreenPointToRay(screen), kPickDistance,
                                                  _controller->Layers().ObstaclesCheckLayers());
        if (hit && hit->gameObject == &item.gameObject()) return screen;
    }
    return std::nullopt;
}

const engine::Camera& DecorationAutoplay::TouchCamera() const {
    const engine::Camera* camera = _controller->TouchCamera();
    NOOK_ASSERT(camera != nullptr, "[Autoplay] the touch controller's camera is gone");
    return *camera;
}

bool DecorationAutoplay::InPose(const ItemMovement& item) const {
    const Drop& drop = _drops[static_cast<std::size_t>(item.Id())];
    return item.Flipped() == drop.flipped && item.CurrentCanPlaceOptions() == drop.options;
}

Vector2 DecorationAutoplay::TouchPointFor(Vector3 touch, CanPlaceOptions surface) const {
    const GridManager& grid = _controller->Grid();
    const Vector3 face = FingerReach::WorldPoint(touch, grid.GetRoomCornerPosition(),
                                                 grid.CurrentRoomData()->CellSize());
    // Undo the controller's lift of the finger ray: touch where the lifted ray meets the face.
    const engine::Camera& camera = TouchCamera();
    const Vector3 lift = ItemsMovementManager::FingerRayLift(camera.transform().Forward(), surface);
    return Vector2(camera.WorldToScreenPoint(face - lift));
}

Vector2 DecorationAutoplay::TurningPointFor(const ItemMovement& item) const {
    // The zone the controller turns the item in: the left wall's for a right-wall item and for
    // a floor item facing away from it, else the right wall's.
    const CanPlaceOptions surface = item.CurrentCanPlaceOptions();
    const bool onFloor = HasFlag(surface, CanPlaceOptions::Floor);
    const bool nearRightWall = item.ItemData()->PositionNearRightWall();
    const bool leftZone = HasFlag(surface, CanPlaceOptions::RightWall) ||
                          (onFloor && nearRightWall != item.Flipped());
    // The zones meet on the floor's diagonal from the room corner; a point half a room off it,
    // on the zone's side, is in the zone and in view.
    const GridManager& grid = _controller->Grid();
    const RoomData& room = *grid.CurrentRoomData();
    const Vector3 extent = Vector3(room.RoomSize()) * room.CellSize();
    const Vector3 along = glm::normalize(Vector3{-1.0f, 0.0f, 1.0f});
    const Vector3 across = glm::normalize(Vector3{1.0f, 0.0f, 1.0f});
    const float reach = (extent.x + extent.z) / 2.0f;
    const Vector3 point = grid.GetRoomCornerPosition() + along * (reach * 0.7f) +
                          across * ((leftZone ? 1.0f : -1.0f) * reach * 0.5f);
    const engine::Camera& camera = TouchCamera();
    const Vector3 lift = ItemsMovementManager::FingerRayLift(camera.transform().Forward(), surface);
    return Vector2(camera.WorldToScreenPoint(point - lift));
}

void DecorationAutoplay::StartStroke(ItemMovement& item, Vector2 grip) {
    Drop& drop = _drops[static_cast<std::size_t>(item.Id())];
    // Planned once: should this drop miss, the next drag of the item plans again.
    drop.planned = false;
    _stroke = {item.Id(), {grip}, 0, 1, 0};
    if (!InPose(item)) {
        const Vector2 zone = TurningPointFor(item);
        for (int frame = 1; frame <= kMoveFrames; ++frame) {
            _stroke.points.push_back(glm::mix(grip, zone, static_cast<float>(frame) / kMoveFrames));
        }
        _stroke.turnAt = _stroke.points.size();
    }
    ++_drags;
}

bool DecorationAutoplay::FinishStroke(bool force) {
    const ItemMovement* held = _controller->HeldItem();
    const auto id = static_cast<std::size_t>(_stroke.itemId);
    std::optional<std::pair<Vector3Int, Vector3>> cube;
    // Held in its pose, the item's cells are shown and can be aimed at. The plan uses only
    // places the finger reaches; should one still be hidden, it is left out and the rest
    // planned again, while the item is held.
    while (held != nullptr && InPose(*held) && !(cube = VisibleCube(_drops[id]))) {
        _hidden.emplace_back(_stroke.itemId, _drops[id].candidate);
        if (!Plan()) {
            engine::Log::Error("[Autoplay] no place the finger reaches is left for item " +
                               std::to_string(id));
            force = true;
            break;
        }
        // This drag uses the new plan; a miss plans again.
        _drops[id].planned = false;
    }
    if (!cube && !force) return false;
    const Drop& drop = _drops[id];
    const Vector2 to = TouchPointFor(cube.value_or(drop.cubes.front()).second, drop.options);
    // A press that never leaves the tap radius is a tap, which only selects: a cell under the
    // grip is reached by a detour.
    const Vector2 grip = _stroke.points.front();
    const bool nearGrip = std::all_of(_stroke.points.begin(), _stroke.points.end(), [&](Vector2 p) {
        return glm::distance(p, grip) <= ItemsMovementManager::kTapRadius;
    });
    if (nearGrip && glm::distance(to, grip) <= ItemsMovementManager::kTapRadius * 2.0f) {
        const Vector2 detour = grip + Vector2{0.0f, ItemsMovementManager::kTapRadius * 4.0f};
        for (int frame = 1; frame <= kMoveFrames; ++frame) {
            _stroke.points.push_back(
                glm::mix(grip, detour, static_cast<float>(frame) / kMoveFrames));
        }
    }
    const Vector2 from = _stroke.points.back();
    for (int frame = 1; frame <= kMoveFrames; ++frame) {
        _stroke.points.push_back(glm::mix(from, to, static_cast<float>(frame) / kMoveFrames));
    }
    _stroke.points.insert(_stroke.points.end(), kHoldFrames, to);
    return true;
}

}  // namespace game
