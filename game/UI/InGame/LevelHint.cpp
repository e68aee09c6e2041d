/*
 * Solves the current level to find a hint and shows it as a message with coloured markers in the
 * room. The first press marks one cell for one item, the next widens that to the item's whole
 * place without solving again, and a further press starts afresh. When the level can no longer be
 * solved as it stands, the hint is to move furniture instead. StartHint fills the item, turn and
 * cell fields before calling Show, because the markers are drawn from them. Placing or storing an
 * item, completing the level or unloading it clears everything.
 */
#include "game/UI/InGame/LevelHint.h"

#include <algorithm>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShape.h"
#include "engine/render/Shader.h"
#include "engine/ui/Text.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Grid/FingerReach.h"
#include "game/InGame/Grid/GridCube.h"
#include "game/InGame/Grid/GridManager.h"
#include "game/InGame/Grid/RoomView.h"
#include "game/InGame/Items/ItemMovement.h"
#include "game/InGame/Items/ItemsManager.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Levels/LevelManager.h"
#include "game/InGame/Rooms/RoomData.h"
#include "game/InGame/Solver/LevelPlan.h"
#include "game/Looks/ShapeRenderer.h"
#include "game/Player/PlayerData.h"

namespace game {
namespace {

using engine::Vector3;
using engine::Vector3Int;

constexpr engine::Color kCellColor{1.0f, 0.85f, 0.2f, 0.85f};
constexpr engine::Color kGhostColor{0.55f, 0.85f, 1.0f, 0.45f};
constexpr engine::Color kMoveColor{1.0f, 0.35f, 0.3f, 0.5f};

// These words are sent with the hint analytics event, so changing one changes what is reported.
const char* StepName(LevelHint::Step step) {
    switch (step) {
        case LevelHint::Step::Cell:
            return "cell";
        case LevelHint::Step::Placement:
            return "placement";
        case LevelHint::Step::Move:
            return "move";
        case LevelHint::Step::None:
            break;
    }
    return "none";
}

// Unpacks a set of cells, held as bits in 64-bit words, into the grid coordinates that the markers
// are looked up by.
std::vector<Vector3Int> CellsOf(const LevelProblem& problem, std::span<const std::uint64_t> set) {
    std::vector<Vector3Int> cells;
    for (const int index : problem.FlatIndexes(set)) {
        cells.push_back(problem.Model().CellAt(index));
    }
    return cells;
}

// Whether the item, turned as it is now, takes the pose without a turn.
bool AsItLies(int id, const ItemPose& pose) {
    const LevelManager* levels = LevelManager::instance();
    const engine::GameObject* object = levels != nullptr ? levels->Items().ItemInGame(id) : nullptr;
    const ItemMovement* item = object != nullptr ? object->GetComponent<ItemMovement>() : nullptr;
    // With no object for the item in the room there is nothing to compare, so only a pose without
    // turns counts as lying right.
    if (item == nullptr) return pose.turns == 0;
    return item->Flipped() == pose.flipped && item->CurrentCanPlaceOptions() == pose.options;
}

}  // namespace

void LevelHint::OnEnable() {
    engine::EventBus& events = App().Events();
    _subscriptions.Add(events, ItemEvents::ItemPlacedEvent, this, &LevelHint::OnItemPlaced);
    _subscriptions.Add(events, ItemEvents::ItemReturnedToStorage, this,
                       &LevelHint::OnItemReturnedToStorage);
    _subscriptions.Add(events, LevelEvents::OnLevelCompleted, this, &LevelHint::OnLevelCompleted);
    _subscriptions.Add(events, LevelEvents::OnLevelUnloaded, this, &LevelHint::OnLevelUnloaded);
}

void LevelHint::OnDisable() {
    _subscriptions.Clear();
    // NOTE: this also runs while the scene is torn down, when nothing may be destroyed; the
    // markers are only put out of sight and go with the next hint or with the scene.
    if (_markers && !_markers->IsDestroyed()) _markers->SetActive(false);
    // Without this, the first press after enabling would go on to the placement step of a hint
    // that is no longer visible.
    _step = Step::None;
    _item = -1;
}

// Any move of an item makes the hint stale.
void LevelHint::OnItemPlaced(int /*id*/) {
    Clear();
}
void LevelHint::OnItemReturnedToStorage(int /*id*/, ItemMovement* /*item*/) {
    Clear();
}
void LevelHint::OnLevelCompleted() {
    Clear();
}
void LevelHint::OnLevelUnloaded(const LevelData* /*levelData*/) {
    Clear();
}

void LevelHint::OnHintPressed() {
    if (_step == Step::Cell) {
        _marked = _placement;
        // The empty message leaves the words of the first step on screen; only the markers change.
        Show(Step::Placement, "");
    } else {
        StartHint();
    }
    // StartHint can end without a hint, and such a press is not reported.
    if (_step != Step::None) {
        AnalyticsEvents::SendHintUsed(PlayerData::Instance().CurrentLevelIndex, StepName(_step));
    }
}

void LevelHint::StartHint() {
    // Clearing first means that each early return below leaves no old hint behind, and that the
    // move branch, which appends to _marked, starts from an empty list.
    Clear();
    const std::optional<LevelPlan> plan = LevelPlan::ForCurrentLevel();
    if (!plan) return;
    const LevelProblem& problem = plan->Problem();
    const SolveResult result = plan->SolveTidiest();
    if (result.outcome == SolveOutcome::Solved) {
        // The item with the fewest places left is the one a player most needs help with.
        int best = -1;
        for (int id = 0; id < static_cast<int>(result.choice.size()); ++id) {
            // A negative choice means the solution names no place for this item, so there is
            // nothing to hint at.
            if (result.choice[static_cast<std::size_t>(id)] < 0) continue;
            const auto count = problem.Items()[static_cast<std::size_t>(id)].candidates.size();
            // The strict comparison keeps the lowest id on a tie: with 4, 2 and 2 candidates for
            // items 0, 1 and 2, item 1 is hinted.
            if (best < 0 ||
                count < problem.Items()[static_cast<std::size_t>(best)].candidates.size()) {
                best = id;
            }
        }
        // Solved with no item left to place: no hint is shown.
        if (best < 0) return;
        const LevelProblem::Item& item = problem.Items()[static_cast<std::size_t>(best)];
        const int candidateIndex = result.choice[static_cast<std::size_t>(best)];
        const LevelProblem::Candidate& candidate =
            item.candidates[static_cast<std::size_t>(candidateIndex)];
        const ItemPose& pose = item.poses[static_cast<std::size_t>(candidate.pose)];
        _item = best;
        _turns = pose.turns;
        _options = pose.options;
        // The anchor, when a finger reaches it and a drop there gives the same place, is the
        // footprint's corner nearest the player and the easiest cell to see.
        const GridModel& grid = problem.Model();
        const FingerReach reach(grid, ItemsMovementManager::GetGridTypeForItem(_options), _options,
                                pose.size, RoomView::Forward());
        // Both tests must hold: the finger can touch the anchor cell, and a drop there is adjusted
        // to the anchor itself. Otherwise the candidate's own cube is marked.
        const bool anchorWorks = reach.TouchPoint(candidate.anchor) &&
                                 grid.AdjustGridPosition(_options, candidate.anchor, pose.size,
                                                         candidate.anchor) == candidate.anchor;
        _cube = anchorWorks ? candidate.anchor : candidate.cube;
        // Kept for the second press, which shows these cells as they were solved here. That holds
        // because any move of an item clears the hint in between.
        _placement = CellsOf(problem, problem.Cells(best, candidateIndex));
        _marked = {_cube};
        // The words follow the item as it lies now: one brought back from the other wall keeps
        // its turn, so the hinted place may need a turn from it, or none.
        Show(Step::Cell, AsItLies(best, pose) ? "The " + item.name + " fits here"
                                              : "Turn the " + item.name + " to the other wall");
        return;
    }
    // Only a level shown to be unsolvable earns the advice to move something; with any other
    // outcome the solver has not settled it, and no hint appears.
    if (result.outcome != SolveOutcome::Unsolvable) return;
    // Tries the placed items in turn and takes the first one for which SolveRemaining finds a
    // solution. This can cost one more solve for each placed item.
    for (const int placed : plan->PlacedItems()) {
        if (plan->SolveRemaining(placed).outcome != SolveOutcome::Solved) continue;
        _item = placed;
        const GridManager& grid = GridManager::Kept(_grid);
        // Marks the cells the item stands on now, not where it should go.
        for (const GridCube* cube : *grid.ItemsOnGrid().at(placed)) {
            if (cube != nullptr) _marked.push_back(cube->Indexes());
        }
        Show(Step::Move, "Move the " + problem.Items()[static_cast<std::size_t>(placed)].name);
        return;
    }
    // No single item was enough, so _marked is still empty and only the message shows, without
    // markers.
    Show(Step::Move, "Move some furniture: the rest cannot fit like this");
}

void LevelHint::Show(Step step, std::string message) {
    // Set before DrawMarkers, which picks the colour and the shape of the markers by the step.
    _step = step;
    if (_message != nullptr && !message.empty()) _message->SetText(std::move(message));
    ShowMessage(true);
    DrawMarkers();
}

void LevelHint::Clear() {
    // Back to None, so the next press solves again instead of showing a placement that may no
    // longer fit.
    _step = Step::None;
    _item = -1;
    _turns = 0;
    _placement.clear();
    _marked.clear();
    if (_markers && !_markers->IsDestroyed()) App().GetScene().Destroy(*_markers);
    _markers = nullptr;
    ShowMessage(false);
}

// A separate object, such as one holding the text and its background, is switched when it is set;
// otherwise the text's own object is.
void LevelHint::ShowMessage(bool shown) {
    if (_messageShown != nullptr) {
        _messageShown->SetActive(shown);
    } else if (_message != nullptr) {
        _message->gameObject().SetActive(shown);
    }
}

void LevelHint::DrawMarkers() {
    // The old markers go before the checks below, so a hint without cells also removes those of
    // the step before.
    if (_markers && !_markers->IsDestroyed()) App().GetScene().Destroy(*_markers);
    _markers = nullptr;
    const GridManager& grid = GridManager::Kept(_grid);
    if (!grid.CurrentRoomData() || _marked.empty()) return;
    const float c = grid.CurrentRoomData()->CellSize();
    std::vector<engine::MeshShape> shapes;
    engine::Color color = _step == Step::Move ? kMoveColor : kGhostColor;
    for (const Vector3Int& indexes : _marked) {
        const GridCube* cube = grid.GetGridCube(indexes);
        // A marked cell without a cube in the grid is left out; the others are still drawn.
        if (cube == nullptr) continue;
        engine::MeshShape shape;
        shape.position = cube->transform().Position();
        // Slightly smaller than the cell, so neighbouring markers stay apart: with cells of size 1
        // the gap is 0.06.
        shape.size = Vector3(c * 0.94f);
        if (_step == Step::Cell) {
            // A flat tile on the face the finger drops the item on.
            color = kCellColor;
            // With c = 1 the tile is 0.04 thick and its position moves 0.46 from the cube's. It
            // then reaches 0.48, just inside the cell face at 0.5, so it does not coincide with
            // the surface there.
            const float thin = c * 0.04f;
            switch (ItemsMovementManager::GetGridTypeForItem(_options)) {
                case GridSide::Floor:
                    shape.position.y -= c / 2.0f - thin;
                    shape.size.y = thin;
                    break;
                // The left wall lies towards positive x and the right wall towards negative z,
                // hence the opposite signs.
                case GridSide::LeftWall:
                    shape.position.x += c / 2.0f - thin;
                    shape.size.x = thin;
                    break;
                case GridSide::RightWall:
                    shape.position.z -= c / 2.0f - thin;
                    shape.size.z = thin;
                    break;
            }
        }
        shape.color = color;
        shapes.push_back(shape);
    }
    auto material = std::make_shared<engine::Material>(*engine::Shader::Find("Lit"), "hint");
    // Over the furniture: a cell or ghost behind a bookshelf must still be seen.
    material->SetRenderQueue(engine::Shader::kOverlayQueue);
    // All shapes hang under this one object, so a single Destroy removes the whole hint.
    engine::GameObject& markers = App().GetScene().CreateGameObject("HintMarkers");
    _markers = &markers;
    ShapeRenderer::Add(App().GetScene(), markers.transform(), "Cells", shapes, {material});
}

}  // namespace game
