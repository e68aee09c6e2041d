#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/InGame/Phase.h"

namespace game {

class PhaseManager;
class QuestionPanel;

// What the restart button does: it asks first, saying what a restart gives up in the phase at
// hand, and restarts the level only if the player agrees while that phase still runs.
class RestartQuestion final : public engine::Component {
public:
    // Both must outlive this.
    void Configure(PhaseManager& phases, QuestionPanel& question);
    void Ask();
    // The line under the question: what a restart in `phase` takes away; `coinsOfWin` is what
    // the win being shown has paid.
    [[nodiscard]] static std::string WhatIsLost(Phase phase, int coinsOfWin);

private:
    engine::Ref<PhaseManager> _phases;
    engine::Ref<QuestionPanel> _question;
};

}  // namespace game
