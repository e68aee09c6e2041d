#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/InGame/Phase.h"

namespace game {

class ChoiceRoomSetPhase;
class ChoosingRoomDesignPhase;
class DecoratePhase;
class LevelCompletePhase;
class LevelData;
class LevelLoadingPhase;
class TownPhase;

// Runs one level as its fixed sequence of phases: starts a phase, polls its end flag once a
// frame, ends it and starts the next. Keeps the level's timing, reports its start and finish,
// advances the level number on a win and lets three phases restart the level. Sits on one
// object with the six phase components and the game manager.
class PhaseManager final : public engine::Component {
public:
    void StartPhases(std::shared_ptr<const LevelData> currentLevelData, bool debugLevels);
    // Plays `level` outside the list, from its loading: its win earns no coins and leaves the
    // level number and the tutorial as they were. The next StartPhases plays the list again.
    void StartOutsideList(std::shared_ptr<const LevelData> level);
    void StartPhase(Phase phase);
    // Bound to the restart controls; ignored outside the design, decorate and win phases.
    void RestartLevel();
    // Drops the level in whatever phase it is, as a restart does but also from the town and the
    // loading, and without touching the player data: the game manager then starts the level
    // of the player's level number. Ignored once the level is over.
    void AbandonLevel();
    // Off for a run that only plays levels outside the list (a shared one, one being made): no
    // win earns coins or changes the level number and the tutorial.
    void SetRecordsWins(bool recordsWins) noexcept { _recordsWins = recordsWins; }
    // Destroys the level's room (the object tagged "Room"), if there is one.
    void CleanUp();

    [[nodiscard]] Phase CurrentPhase() const noexcept { return _currentPhase; }
    [[nodiscard]] bool LevelCompleted() const noexcept { return _levelCompleted; }
    [[nodiscard]] bool LevelRestarted() const noexcept { return _levelRestarted; }
    [[nodiscard]] bool OutsideList() const noexcept { return _outsideList; }
    [[nodiscard]] const std::shared_ptr<const LevelData>& CurrentLevelData() const noexcept {
        return _currentLevelData;
    }

protected:
    void Awake() override;
    void Update() override;

private:
    // What both starts share: the level, its flags, and its start reported.
    void Begin(std::shared_ptr<const LevelData> level, bool debugLevels, bool outsideList);
    [[nodiscard]] bool RecordsWin() const noexcept { return _recordsWins && !_outsideList; }
    // Whole seconds since loading began, rounded up.
    [[nodiscard]] int SpentSeconds() const;

    Phase _currentPhase{Phase::Town};
    engine::Ref<TownPhase> _townPhase;
    engine::Ref<LevelLoadingPhase> _levelLoadingPhase;
    engine::Ref<ChoosingRoomDesignPhase> _choosingRoomDesignPhase;
    engine::Ref<ChoiceRoomSetPhase> _choiceRoomSetPhase;
    engine::Ref<DecoratePhase> _decoratePhase;
    engine::Ref<LevelCompletePhase> _levelCompletePhase;
    std::shared_ptr<const LevelData> _currentLevelData;
    bool _levelCompleted{false};
    bool _levelRestarted{false};
    double _levelStartTime{0.0};
    bool _debugLevels{false};
    bool _recordsWins{true};
    bool _outsideList{false};
};

}  // namespace game
