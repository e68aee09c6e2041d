#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscriptions.h"
#include "engine/math/Math.h"
#include "game/InGame/Items/CanPlaceOptions.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GridManager;
class ItemMovement;
class LevelData;

// What the hint button does while a level is decorated. The first press lights one cell for
// an item still waiting in storage, a cell where it can go with the level still solvable, in
// the tidiest way to finish the level the solver finds around the items placed; a second press on
// the same hint shows that item's whole place as a ghost. When the items already placed leave no
// way to finish, the hint names one of them to move and marks it. Hints change nothing of the
// level, the reward or the saved progress; each press is reported as "hint_used".
class LevelHint final : public engine::Component {
public:
    enum class Step {
        None,
        Cell,       // one cell of the hinted item's place
        Placement,  // the whole place, as a ghost
        Move,       // a placed item that is in the way
    };

    // Where the hint's words go, and what is shown with them (the words' own object unless
    // given, such as a plate behind them); may be null.
    void SetMessage(engine::Text* message, engine::GameObject* shown = nullptr) noexcept {
        _message = message;
        _messageShown = shown;
    }

    // The button's press.
    void OnHintPressed();

    [[nodiscard]] Step CurrentStep() const noexcept { return _step; }
    // The item the hint is about, -1 without a hint.
    [[nodiscard]] int HintedItem() const noexcept { return _item; }
    // The cells the hint marks: the one cell, the ghost's cells or the cells of the item to move.
    [[nodiscard]] const std::vector<engine::Vector3Int>& MarkedCells() const noexcept {
        return _marked;
    }
    // The touched cell and the turns of the hinted place.
    [[nodiscard]] engine::Vector3Int HintedCube() const noexcept { return _cube; }
    [[nodiscard]] int HintedTurns() const noexcept { return _turns; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnItemPlaced(int id);
    void OnItemReturnedToStorage(int id, ItemMovement* item);
    void OnLevelCompleted();
    void OnLevelUnloaded(const LevelData* levelData);

    // Works out a new hint: a cell for an item in storage, or a placed item to move.
    void StartHint();
    void Show(Step step, std::string message);
    void Clear();
    void DrawMarkers();
    void ShowMessage(bool shown);

    engine::Text* _message{nullptr};
    engine::GameObject* _messageShown{nullptr};
    engine::Ref<GridManager> _grid;  // the scene's, found on the first press
    engine::Ref<engine::GameObject> _markers;
    Step _step{Step::None};
    int _item{-1};
    engine::Vector3Int _cube{0};
    int _turns{0};
    CanPlaceOptions _options{CanPlaceOptions::None};  // the hinted place's surfaces
    std::vector<engine::Vector3Int> _placement;
    std::vector<engine::Vector3Int> _marked;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
