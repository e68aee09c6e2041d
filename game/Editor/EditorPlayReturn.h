#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PhaseManager;

// Brings a level played from the editor back to the editor: a moment after the level is won
// (long enough to see the win), the application it plays in quits. Won() tells that quit from
// the player closing the window.
class EditorPlayReturn final : public engine::Component {
public:
    static constexpr float kSecondsAfterWin = 2.0f;

    explicit EditorPlayReturn(PhaseManager& phases);
    [[nodiscard]] bool Won() const noexcept { return _won; }

protected:
    void Update() override;

private:
    engine::Ref<PhaseManager> _phases;
    float _sinceWin{0.0f};
    bool _won{false};
};

}  // namespace game
