/*
 * Passes a press on to the scene's town phase, unless that phase already reports a chosen house;
 * then neither the choice nor the sound is repeated. The phase is looked up in Start and again on
 * a press while the reference is empty. Update drives the prompt's pulse from the state of the
 * parent view.
 */
#include "game/UI/InGame/HousePreviewTapHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/ui/View.h"
#include "game/InGame/Levels/TownPhase.h"
#include "game/Sounds/SoundManager.h"

namespace game {
void HousePreviewTapHandler::SetButtonTransform(engine::Transform* prompt) {
    // Null clears the reference, and Update then leaves the pulse alone.
    _buttonTransform = prompt != nullptr ? &prompt->gameObject() : nullptr;
}

void HousePreviewTapHandler::Awake() {
    _view = gameObject().GetComponentInParent<engine::View>(true);
}

void HousePreviewTapHandler::Start() {
    _townPhase = gameObject().GetScene().FindObjectOfType<TownPhase>();
}

void HousePreviewTapHandler::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
    if (!_townPhase) _townPhase = gameObject().GetScene().FindObjectOfType<TownPhase>();
    if (!_townPhase || _townPhase->HouseChoosen()) return;
    _townPhase->OnHouseChoose();
    if (!_onClickSound.empty()) SoundManager::Play(_onClickSound, 1.0f);
}

void HousePreviewTapHandler::Update() {
    if (!_buttonTransform) return;
    engine::Transform& prompt = _buttonTransform->transform();
    _pulse.Update(prompt, _view && _view->GetState() == engine::View::State::Visible,
                  _maxScaleText);
}

}  // namespace game
