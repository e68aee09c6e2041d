#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerDownHandler.h"
#include "game/UI/Common/ScalePulse.h"

namespace engine {
class Text;
class View;
}  // namespace engine

namespace game {

class LevelLoadingPhase;

// The full-screen "tap to start" prompt: its text pulses while its view is shown, and one tap
// ends the level loading phase once that phase has its room ready. Hiding the view completely
// re-arms it for the next showing.
class TapToStartPlayUI final : public engine::Component, public engine::PointerDownHandler {
public:
    static constexpr float kPulseDuration = 1.0f;

    // Scene settings.
    void SetText(engine::Text* text);
    void SetMaxScaleText(float maxScaleText) noexcept { _maxScaleText = maxScaleText; }

    // The prompt accepts a tap.
    [[nodiscard]] bool WaitToStart() const noexcept { return _waitToStart; }

    void OnPointerDown(const engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Text> _text;
    float _maxScaleText{1.1f};
    ScalePulse _pulse{kPulseDuration};
    engine::Ref<engine::View> _view;
    bool _waitToStart{true};
    engine::Ref<LevelLoadingPhase> _loadingPhase;
};

}  // namespace game
