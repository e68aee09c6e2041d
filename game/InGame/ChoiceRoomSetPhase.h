#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace game {

class LevelData;

// Choosing an item set is not offered: the phase passes straight on to decorating.
class ChoiceRoomSetPhase final : public engine::Component {
public:
    [[nodiscard]] bool PhaseEnded() const noexcept { return _phaseEnded; }
    void SetPhaseEnded(bool phaseEnded) noexcept { _phaseEnded = phaseEnded; }
    [[nodiscard]] int ChoicedIDSet() const noexcept { return _choicedIdSet; }
    void SetChoicedIDSet(int id) noexcept { _choicedIdSet = id; }

    // Ends at once, so the phase machine leaves it on its next frame.
    void StartPhase(const std::shared_ptr<const LevelData>& /*levelData*/) noexcept {
        _phaseEnded = true;
    }
    void SetIdSet(int id) noexcept {
        _phaseEnded = true;
        _choicedIdSet = id;
    }
    void EndPhase() noexcept {}

private:
    bool _phaseEnded{false};
    int _choicedIdSet{0};
};

}  // namespace game
