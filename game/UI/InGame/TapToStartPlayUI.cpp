/*
 * Lets a tap on the prompt complete the level loading phase. The flag gates the tap: an accepted
 * tap clears it, and a later frame that finds the view hidden sets it again.
 */
#include "game/UI/InGame/TapToStartPlayUI.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/InGame/Levels/LevelLoadingPhase.h"

namespace game {
void TapToStartPlayUI::SetText(engine::Text* text) {
    _text = text;
}

void TapToStartPlayUI::Awake() {
    _view = gameObject().GetComponentInParent<engine::View>(true);
}

void TapToStartPlayUI::Start() {
    _loadingPhase = App().GetScene().FindObjectOfType<LevelLoadingPhase>();
}

void TapToStartPlayUI::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
    if (!_waitToStart || !_loadingPhase || !_loadingPhase->CanCompletePhase()) return;
    // Cleared only after the phase has agreed, so an early tap leaves the prompt armed for the
    // next one.
    _waitToStart = false;
    _loadingPhase->CompletePhase();
}

void TapToStartPlayUI::Update() {
    if (!_view || !_text) return;
    engine::Transform& text = _text->transform();
    const engine::View::State state = _view->GetState();
    _pulse.Update(text, state == engine::View::State::Visible, _maxScaleText);
    if (state == engine::View::State::Hidden) _waitToStart = true;
}

}  // namespace game
