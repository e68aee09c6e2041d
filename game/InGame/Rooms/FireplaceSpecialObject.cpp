/*
 * Maps tap progress to a fire's particle size and emission rate. Initialize sets the low end of
 * both ranges, and OnTapAction tweens the size while the rate jumps.
 */
#include "game/InGame/Rooms/FireplaceSpecialObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TweenShortcuts.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void FireplaceSpecialObject::SetParticle(engine::ParticleSystem* particle) {
    _particle = particle;
}

void FireplaceSpecialObject::Initialize() {
    SpecialRoomObject::Initialize();
    _currentStartSize = _minMaxStartSize.x;
    _currentEmmision = _minMaxEmmitter.x;
    engine::ParticleSystem* particle = _particle.Get();
    if (particle == nullptr) return;
    // A flare still running from an earlier visit would undo the reset.
    _sizeTween.Kill();
    particle->SetStartSize(_currentStartSize);
    // Clear follows the new size and rate, so no flame of the old size stays visible.
    particle->SetRateOverTime(_currentEmmision);
    particle->Clear();
}

void FireplaceSpecialObject::OnTapAction(float t) {
    _currentT = t;
    // Progress outside 0 to 1 is held at the ends. With the default ranges, 0.5 gives size 0.2 and
    // 15 particles a second.
    const float factor = std::clamp(t, 0.0f, 1.0f);
    _currentStartSize = glm::mix(_minMaxStartSize.x, _minMaxStartSize.y, factor);
    _currentEmmision = glm::mix(_minMaxEmmitter.x, _minMaxEmmitter.y, factor);
    engine::ParticleSystem* particle = _particle.Get();
    if (particle == nullptr) return;
    engine::Ref<engine::ParticleSystem> target = _particle;
    // The tween starts from the system's live size, so a tap during a flare carries on from there.
    _sizeTween = engine::TweenFloat([target] { return target->StartSize(); },
                                    [target](float size) { target->SetStartSize(size); },
                                    _currentStartSize, kFlareDuration)
                     .SetEase(engine::Ease::OutBack, kFlareOvershoot)
                     .SetTarget(&particle->gameObject());
    particle->SetRateOverTime(_currentEmmision);
}

}  // namespace game
