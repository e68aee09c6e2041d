#include "game/UI/InGame/RestartQuestion.h"

#include "game/InGame/PhaseManager.h"
#include "game/Player/PlayerData.h"
#include "game/UI/Common/QuestionPanel.h"

namespace game {

void RestartQuestion::Configure(PhaseManager& phases, QuestionPanel& question) {
    _phases = &phases;
    _question = &question;
}

std::string RestartQuestion::WhatIsLost(Phase phase, int coinsOfWin) {
    switch (phase) {
        case Phase::LevelCompleted:
            return "You give back the " + std::to_string(coinsOfWin) +
                   " coins of this win and play the level again.";
        case Phase::Decoration:
            return "Everything you placed goes back to storage.";
        case Phase::ChoosingRoomDesign:
            return "The paint goes and the level starts again.";
        case Phase::Town:
        case Phase::LevelLoading:
        case Phase::ChoosingRoomSet:
            break;
    }
    return "The level starts again.";
}

void RestartQuestion::Ask() {
    if (!_phases || !_question) return;
    PhaseManager* phases = _phases.Get();
    const Phase phase = phases->CurrentPhase();
    _question->Ask("Restart the level?", WhatIsLost(phase, PlayerData::Instance().CoinsOfLastWin()),
                   "restart", [phases, phase] {
                       // The level may have moved on while the question was open (the win's
                       // coins flew and the next level began): that is not what was agreed to.
                       if (phases->CurrentPhase() == phase && !phases->LevelCompleted())
                           phases->RestartLevel();
                   });
}

}  // namespace game
