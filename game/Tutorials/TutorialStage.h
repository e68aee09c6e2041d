#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace game {

// A looping hint overlay, visible while started. Starting a running stage restarts its
// animation; stopping a stopped one only hides it again.
class TutorialStage : public engine::Component {
public:
    virtual void StartStage() = 0;
    virtual void StopStage() = 0;
    [[nodiscard]] bool Started() const noexcept { return _started; }

protected:
    // Takes the canvas group of this object; without one the stage animates unseen.
    void Awake() override;
    // The stage is visible at alpha 1 and hidden at alpha 0.
    void SetVisible(bool visible);

    bool _started{false};
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace game
