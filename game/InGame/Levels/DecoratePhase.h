#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscriptions.h"

namespace engine {
class NavigationGraph;
}

namespace game {

class LevelData;
class TutorialFourthStage;
class TutorialThirdStage;

// The player furnishes the room: the level manager builds the grid and brings the items out,
// the drag hints run until the tutorial is done, and the last placed item ends the phase.
// Listens to "ItemPlaced" and "OnLevelCompleted" from StartPhase to EndPhase.
class DecoratePhase final : public engine::Component {
public:
    // Scene settings.
    void SetTutorialThirdStage(TutorialThirdStage* stage);
    void SetTutorialFourthStage(TutorialFourthStage* stage);

    void StartPhase(std::shared_ptr<const LevelData> levelData);
    [[nodiscard]] bool PhaseEnded() const noexcept { return _phaseEnded; }
    void EndPhase();

    void OnItemPlaced(int id);
    void OnLevelCompleted();

private:
    engine::Ref<TutorialThirdStage> _tutorialThirdStage;
    engine::Ref<TutorialFourthStage> _tutorialFourthStage;
    engine::Ref<engine::NavigationGraph> _graph;
    std::shared_ptr<const LevelData> _levelData;
    bool _phaseEnded{false};
    engine::Subscriptions _subscriptions;
};

}  // namespace game
