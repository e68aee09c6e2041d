#include "game/InGame/VFX/ParticleUIEffectProgression.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "game/UI/InGame/LevelProgressBar.h"
#include "game/UI/InGame/UIController.h"

namespace game {

void ParticleUIEffectProgression::Start() {
    if (engine::GameObject* holder = App().GetScene().Find("UIController")) {
        _ui = holder->GetComponent<UIController>();
    }
}

void ParticleUIEffectProgression::FixedUpdate() {
    if (!_ui) return;
    LevelProgressBar* bar = _ui->LevelProgressor();
    engine::Transform* end = bar != nullptr ? bar->EndFillPoint() : nullptr;
    if (end == nullptr) return;
    // Each step starts a fresh pair from where the effect is now; the earlier pairs are left
    // running.
    const engine::Vector3 target = end->Position();
    engine::TweenPositionX(transform(), target.x, kDriftDuration).SetEase(engine::Ease::OutQuad);
    engine::TweenPositionY(transform(), target.y, kDriftDuration).SetEase(engine::Ease::InQuad);
}

}  // namespace game
