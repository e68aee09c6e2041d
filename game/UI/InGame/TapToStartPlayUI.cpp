#include "game/UI/InGame/TapToStartPlayUI.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/InGame/Levels/LevelLoadingPhase.h"

namespace game {
namespace {
// Vectors this close count as equal; the pulse compares scales against its two ends.
bool SameVector(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length2(a - b) < 1e-10f;
}
}  // namespace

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
    _waitToStart = false;
    _loadingPhase->CompletePhase();
}

void TapToStartPlayUI::Update() {
    if (!_view || !_text) return;
    engine::Transform& text = _text->transform();
    const engine::View::State state = _view->GetState();
    if (state != engine::View::State::Visible) {
        // A pulse left running would pull the text off its rest size again.
        _pulse.Kill();
        text.SetLocalScale(engine::Vector3(1.0f));
    } else if (SameVector(text.LocalScale(), engine::Vector3(1.0f))) {
        _pulse = engine::TweenScale(text, engine::Vector3(_maxScaleText), kPulseDuration);
    } else if (SameVector(text.LocalScale(), engine::Vector3(_maxScaleText))) {
        _pulse = engine::TweenScale(text, engine::Vector3(1.0f), kPulseDuration);
    }
    if (state == engine::View::State::Hidden) _waitToStart = true;
}

}  // namespace game
