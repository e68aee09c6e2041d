#include "game/UI/InGame/HousePreviewTapHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/View.h"
#include "game/InGame/Levels/TownPhase.h"
#include "game/Sounds/SoundManager.h"

namespace game {
namespace {

// The engine's vector equality: within 1e-5 of each other.
[[nodiscard]] bool SameScale(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace

void HousePreviewTapHandler::SetButtonTransform(engine::Transform* prompt) {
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
    if (!_view || _view->GetState() != engine::View::State::Visible) {
        prompt.SetLocalScale(engine::Vector3{1.0f});
        return;
    }
    const engine::Vector3 scale = prompt.LocalScale();
    if (SameScale(scale, engine::Vector3{1.0f})) {
        engine::TweenScale(prompt, engine::Vector3{_maxScaleText}, kPulseDuration);
    } else if (SameScale(scale, engine::Vector3{_maxScaleText})) {
        engine::TweenScale(prompt, engine::Vector3{1.0f}, kPulseDuration);
    }
}

}  // namespace game
