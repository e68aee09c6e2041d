/*
 * Runs one level at a time as a chain of phases: town, loading, room design, room set, decoration,
 * completion. StartPhases or StartOutsideList resets the level's state through Begin and enters
 * the first phase; Update then polls the current phase and, when it has ended, closes it and
 * starts the next. RestartLevel and AbandonLevel leave the chain early. All three ways out set
 * `_levelCompleted`, which keeps Update, RestartLevel and AbandonLevel idle until Begin clears it.
 */
#include "game/InGame/PhaseManager.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/InGame/ChoiceRoomSetPhase.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Levels/ChoosingRoomDesignPhase.h"
#include "game/InGame/Levels/DecoratePhase.h"
#include "game/InGame/Levels/LevelCompletePhase.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Levels/LevelLoadingPhase.h"
#include "game/InGame/Levels/TownPhase.h"
#include "game/Player/PlayerData.h"

namespace game {

// The phases are components of this same object and are looked up only here, so they must be
// attached before it wakes.
void PhaseManager::Awake() {
    engine::GameObject& object = gameObject();
    _townPhase = object.GetComponent<TownPhase>();
    _levelLoadingPhase = object.GetComponent<LevelLoadingPhase>();
    _choosingRoomDesignPhase = object.GetComponent<ChoosingRoomDesignPhase>();
    _choiceRoomSetPhase = object.GetComponent<ChoiceRoomSetPhase>();
    _decoratePhase = object.GetComponent<DecoratePhase>();
    _levelCompletePhase = object.GetComponent<LevelCompletePhase>();
}

// Begin has to come first, because the loading phase is handed the level data stored there. Debug
// runs skip the town.
void PhaseManager::StartPhases(std::shared_ptr<const LevelData> currentLevelData,
                               bool debugLevels) {
    Begin(std::move(currentLevelData), debugLevels, false);
    if (debugLevels) {
        StartPhase(Phase::LevelLoading);
    } else {
        _currentPhase = Phase::Town;
        _townPhase->StartPhase();
    }
}

// Goes straight to loading, without the town.
void PhaseManager::StartOutsideList(std::shared_ptr<const LevelData> level) {
    Begin(std::move(level), false, true);
    StartPhase(Phase::LevelLoading);
}

// Clearing `_levelCompleted` lets Update run again, but `_currentPhase` still names the previous
// level's last phase. The caller must therefore enter a phase right after this.
void PhaseManager::Begin(std::shared_ptr<const LevelData> level, bool debugLevels,
                         bool outsideList) {
    AnalyticsEvents::SendLevelStartEvent(PlayerData::Instance().CurrentLevelIndex);
    _levelCompleted = false;
    _currentLevelData = std::move(level);
    _levelRestarted = false;
    _debugLevels = debugLevels;
    _outsideList = outsideList;
}

void PhaseManager::StartPhase(Phase phase) {
    _currentPhase = phase;
    switch (phase) {
        case Phase::Town:
            _townPhase->StartPhase();
            break;
        case Phase::LevelLoading:
            // The level's clock starts with loading, so time spent in the town is not counted.
            // Unscaled time keeps it independent of the game's time scale.
            _levelStartTime = App().GetTime().UnscaledTimeExact();
            _levelLoadingPhase->StartPhase(_currentLevelData);
            break;
        case Phase::ChoosingRoomDesign:
            _choosingRoomDesignPhase->StartPhase(_currentLevelData, _debugLevels);
            break;
        case Phase::ChoosingRoomSet:
            _choiceRoomSetPhase->StartPhase(_currentLevelData);
            break;
        case Phase::Decoration:
            _decoratePhase->StartPhase(_currentLevelData);
            break;
        case Phase::LevelCompleted: {
            // The reward is banked with the level number: the coin flight only shows it.
            PlayerData& player = PlayerData::Instance();
            // RestartLevel tests the same condition before it undoes a win, so the two must stay
            // paired. A level without data is recorded with a reward of 0.
            if (RecordsWin()) {
                if (!player.TutorialCompleted) player.TutorialCompleted = true;
                player.RecordWin(_currentLevelData ? _currentLevelData->Reward() : 0);
            }
            _levelCompletePhase->StartPhase(_debugLevels);
            break;
        }
    }
}

// Makes at most one step per call: a phase started here is first polled on the next update, even
// if it ends at once.
void PhaseManager::Update() {
    // A level that is over waits for the next StartPhases, even if a phase it left behind
    // (a paint tween finishing after a restart) raises its flag late.
    if (_levelCompleted) return;
    switch (_currentPhase) {
        case Phase::Town:
            if (!_townPhase->PhaseEnded()) return;
            _townPhase->EndPhase();
            StartPhase(Phase::LevelLoading);
            return;
        case Phase::LevelLoading:
            if (!_levelLoadingPhase->PhaseEnded()) return;
            _levelLoadingPhase->EndPhase();
            StartPhase(Phase::ChoosingRoomDesign);
            return;
        case Phase::ChoosingRoomDesign:
            if (!_choosingRoomDesignPhase->PhaseEnded()) return;
            _choosingRoomDesignPhase->EndPhase();
            StartPhase(Phase::ChoosingRoomSet);
            return;
        case Phase::ChoosingRoomSet:
            if (!_choiceRoomSetPhase->PhaseEnded()) return;
            _choiceRoomSetPhase->EndPhase();
            StartPhase(Phase::Decoration);
            return;
        case Phase::Decoration: {
            if (!_decoratePhase->PhaseEnded()) return;
            _decoratePhase->EndPhase();
            PlayerData& player = PlayerData::Instance();
            // Sent before the completed phase starts, because recording the win there moves the
            // level number on and the event must carry the number just played.
            AnalyticsEvents::SendLevelEndEvent(player.CurrentLevelIndex, LevelResult::Win,
                                               SpentSeconds(), 100);
            StartPhase(Phase::LevelCompleted);
            return;
        }
        case Phase::LevelCompleted:
            // Once over, the level stays in this phase until the next StartPhases.
            if (!_levelCompletePhase->PhaseEnded()) return;
            CleanUp();
            // Set before EndPhase, so that if ending the phase leads straight to a new
            // StartPhases, the flag Begin clears is not set again afterwards. RestartLevel and
            // AbandonLevel keep the same order.
            _levelCompleted = true;
            _levelCompletePhase->EndPhase();
            return;
    }
}

// Works only from the design, decoration and completed phases. In the other three it returns
// before anything has changed, and the level simply runs on.
void PhaseManager::RestartLevel() {
    // Over already (won or restarted): a second restart would take the level number back twice.
    if (_levelCompleted) return;
    switch (_currentPhase) {
        case Phase::LevelCompleted:
            // The win was recorded on entering this phase. Undoing it first puts the level number
            // back, so the event below names the level that was played.
            if (RecordsWin()) PlayerData::Instance().UndoWin();
            break;
        case Phase::Decoration:
            _decoratePhase->EndPhase();
            break;
        case Phase::ChoosingRoomDesign:
            _choosingRoomDesignPhase->EndPhase();
            break;
        case Phase::Town:
        case Phase::LevelLoading:
        case Phase::ChoosingRoomSet:
            return;
    }
    AnalyticsEvents::SendLevelEndEvent(PlayerData::Instance().CurrentLevelIndex, LevelResult::Win,
                                       SpentSeconds(), 100);
    _levelRestarted = true;
    App().Events().Execute(LevelEvents::OnLevelRestart);
    CleanUp();
    _levelCompleted = true;
    _levelCompletePhase->EndPhase();
}

// Unlike RestartLevel, this leaves from whichever phase is running, sends no level-end event and
// keeps a win that has already been recorded.
void PhaseManager::AbandonLevel() {
    if (_levelCompleted) return;
    switch (_currentPhase) {
        case Phase::Town:
            _townPhase->EndPhase();
            break;
        case Phase::LevelLoading:
            _levelLoadingPhase->EndPhase();
            break;
        case Phase::ChoosingRoomDesign:
            _choosingRoomDesignPhase->EndPhase();
            break;
        case Phase::ChoosingRoomSet:
            _choiceRoomSetPhase->EndPhase();
            break;
        case Phase::Decoration:
            _decoratePhase->EndPhase();
            break;
        // Nothing to do here, as the completed phase is ended below in every case.
        case Phase::LevelCompleted:
            break;
    }
    _levelRestarted = true;
    // The same event as a restart, so listeners cannot tell the two apart by the event alone.
    App().Events().Execute(LevelEvents::OnLevelRestart);
    CleanUp();
    _levelCompleted = true;
    // Reached from early phases too, so LevelCompletePhase::EndPhase must cope with a phase that
    // was not started for this level.
    _levelCompletePhase->EndPhase();
}

// Finds the room by its tag, so the level's room object must carry "Room". Removes one object per
// call, and does nothing if there is none.
void PhaseManager::CleanUp() {
    engine::Scene& scene = App().GetScene();
    if (engine::GameObject* room = scene.FindWithTag("Room")) scene.Destroy(*room);
}

// Rounds up to whole seconds: 12.1 becomes 13, while exactly 12 stays 12. The result has meaning
// only once loading has set the start time, which holds for the phases that ask for it.
int PhaseManager::SpentSeconds() const {
    const double now = App().GetTime().UnscaledTimeExact();
    return static_cast<int>(std::ceil(now - _levelStartTime));
}

}  // namespace game
