#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "game/InGame/Rooms/SpecialRoomObject.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// A fire whose flames grow with the tap progress: bigger particles, emitted faster.
class FireplaceSpecialObject final : public SpecialRoomObject {
public:
    // Scene settings.
    void SetParticle(engine::ParticleSystem* particle);
    // Start size at progress 0 (x) and 1 (y).
    void SetMinMaxStartSize(engine::Vector2 minMaxStartSize) noexcept {
        _minMaxStartSize = minMaxStartSize;
    }
    // Particles per second at progress 0 (x) and 1 (y).
    void SetMinMaxEmmitter(engine::Vector2 minMaxEmmitter) noexcept {
        _minMaxEmmitter = minMaxEmmitter;
    }

    // Puts the fire at its smallest at once and removes the flames alive.
    void Initialize() override;
    // Flares the flames past their new size and sets the new rate at once.
    void OnTapAction(float t) override;

private:
    // How far the start size swings past its target when it grows.
    static constexpr float kFlareOvershoot = 30.0f;
    static constexpr float kFlareDuration = 0.2f;

    engine::Ref<engine::ParticleSystem> _particle;
    engine::Vector2 _minMaxStartSize{0.1f, 0.3f};
    engine::Vector2 _minMaxEmmitter{0.0f, 30.0f};
    float _currentStartSize{0.0f};
    float _currentEmmision{0.0f};
    engine::Tween _sizeTween;
};

}  // namespace game
