/*
 * Runs the furnishing step of a level. StartPhase subscribes to the placement and completion
 * events and then has the level manager build the level; OnLevelCompleted raises the flag that
 * PhaseEnded reports. Until the tutorial is done, the third stage's hint starts with the phase,
 * and a placed item swaps it for the fourth. EndPhase drops the subscriptions and stops a stage
 * that is still running.
 */
#include "game/InGame/Levels/DecoratePhase.h"

#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/ui/NavigationGraph.h"
#include "game/InGame/Events/ItemEvents.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Levels/LevelManager.h"
#include "game/Player/PlayerData.h"
#include "game/Tutorials/TutorialFourthStage.h"
#include "game/Tutorials/TutorialThirdStage.h"

namespace game {

void DecoratePhase::SetTutorialThirdStage(TutorialThirdStage* stage) {
    _tutorialThirdStage = stage;
}

void DecoratePhase::SetTutorialFourthStage(TutorialFourthStage* stage) {
    _tutorialFourthStage = stage;
}

void DecoratePhase::StartPhase(std::shared_ptr<const LevelData> levelData) {
    _levelData = std::move(levelData);
    engine::EventBus& events = App().Events();
    // Subscribing comes before levels->Initialize, which raises events before it returns, so
    // nothing raised while the level is built is missed.
    _subscriptions.Add(events, LevelEvents::OnLevelCompleted, this,
                       &DecoratePhase::OnLevelCompleted);
    _subscriptions.Add(events, ItemEvents::ItemPlacedEvent, this, &DecoratePhase::OnItemPlaced);
    _graph = engine::NavigationGraph::Find(gameObject().GetScene(), "MainGraph");
    if (_graph) _graph->EnterNode("GameInProgress");
    LevelManager* levels = LevelManager::instance();
    if (!NOOK_ASSERT(levels != nullptr, "[Decorate] the level manager is gone")) return;
    levels->Initialize(_levelData);
    // Starts after Initialize, by which time the level's items have been created.
    if (!PlayerData::Instance().TutorialCompleted && _tutorialThirdStage) {
        _tutorialThirdStage->StartStage();
    }
}

void DecoratePhase::OnItemPlaced(int /*id*/) {
    if (PlayerData::Instance().TutorialCompleted) return;
    // The else branch keeps one placement from both starting the fourth stage and stopping it
    // again.
    if (_tutorialThirdStage && _tutorialThirdStage->Started()) {
        _tutorialThirdStage->StopStage();
        if (_tutorialFourthStage) _tutorialFourthStage->StartStage();
    } else if (_tutorialFourthStage && _tutorialFourthStage->Started()) {
        _tutorialFourthStage->StopStage();
    }
}

void DecoratePhase::OnLevelCompleted() {
    _phaseEnded = true;
}

void DecoratePhase::EndPhase() {
    // StartPhase doesn't reset this flag, so without this line the next run would count as ended
    // from its start.
    _phaseEnded = false;
    _subscriptions.Clear();
    if (_tutorialThirdStage && _tutorialThirdStage->Started()) {
        _tutorialThirdStage->StopStage();
    } else if (_tutorialFourthStage && _tutorialFourthStage->Started()) {
        _tutorialFourthStage->StopStage();
    }
}

}  // namespace game
