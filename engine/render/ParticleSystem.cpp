/*
 * Emits particles and moves them on the CPU, one step per Update. Play and Stop set the flags of
 * the systems that Targets returns; Simulate reads them, ages and moves what is alive, and works
 * out how many new particles are due. EmitOne then places each one from the shape, the transform
 * and the start values. OnEnable and OnDisable also keep the application's list of live systems up
 * to date.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/LiveComponents.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Uniform on the unit sphere, or on the cap of directions within acos(minZ) of +z.
Vector3 RandomDirection(Random& random, float minZ = -1.0f) {
    // Bands of equal height on a sphere have equal area, so a uniform z spreads directions evenly
    // instead of crowding them at the poles.
    const float z = random.Range(minZ, 1.0f);
    const float around = random.Range(0.0f, kTwoPi);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(around), ring * std::sin(around), z};
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren)) {
        system->_playing = true;
        if (system->_emitting) continue;
        system->_emitting = true;
        system->_playbackTime = 0.0f;
        system->_emissionOwed = 0.0;
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* system : Targets(withChildren)) {
        system->_playing = false;
        system->_emitting = false;
        if (behavior == StopBehavior::StopEmittingAndClear) system->_particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Targets(withChildren)) system->_particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::OnEnable() {
    LiveComponents<ParticleSystem>::Of(App()).Add(*this);
    // Until Start has run, `_started` is false and playing is left to Start.
    if (_started && _playOnAwake) Play(false);
}

void ParticleSystem::Start() {
    _started = true;
    if (_playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    Simulate(App().GetTime().DeltaTime());
}

void ParticleSystem::OnDisable() {
    Stop(false, StopBehavior::StopEmittingAndClear);
    LiveComponents<ParticleSystem>::Of(App()).Remove(*this);
}

void ParticleSystem::OnDestroy() {
    LiveComponents<ParticleSystem>::Of(App()).Remove(*this);
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Simulate(float deltaTime) {
    // Ageing comes first, so expired particles are dropped before the move, and those emitted
    // below begin at age 0 on their starting point.
    for (Particle& particle : _particles) particle.age += deltaTime;
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    for (Particle& particle : _particles) {
        particle.velocity += _gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }

    if (_emitting) {
        // A cycle that does not loop emits only for the part of the frame before its end.
        const float emittingTime =
            _looping ? deltaTime : std::clamp(_duration - _playbackTime, 0.0f, deltaTime);
        _playbackTime += deltaTime;
        if (_looping && _duration > 0.0f) {
            // Keeps the overshoot: with a duration of 5, a time of 5.02 becomes 0.02.
            _playbackTime = std::fmod(_playbackTime, _duration);
        } else if (!_looping && _playbackTime >= _duration) {
            _playbackTime = _duration;
            _emitting = false;
        }
        // At 10 per second and frames of 0.016 s, 0.16 is owed per frame; the seventh reaches
        // 1.12, emits one and carries 0.12 over.
        _emissionOwed += static_cast<double>(_rateOverTime) * emittingTime;
        const double due = std::floor(_emissionOwed);
        _emissionOwed -= due;
        Emit(static_cast<int>(due));
    }
    // Tested after emission, so particles born in the last frame of a cycle keep the system
    // playing.
    if (_playing && !_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::EmitOne() {
    // Simulate has already deducted these from what is owed, so particles skipped at the limit are
    // not made up later.
    if (static_cast<int>(_particles.size()) >= _maxParticles) return;
    Random& random = App().GetRandom();
    Vector3 direction{0, 0, 1};
    Vector3 offset{0.0f};
    switch (_shape) {
        case Shape::Point:
            direction = RandomDirection(random);
            break;
        case Shape::Sphere:
            direction = RandomDirection(random);
            // The cube root spreads the starts evenly through the ball, not bunched at its centre.
            offset = direction * (_shapeRadius * std::cbrt(random.Value()));
            break;
        case Shape::Cone:
            // The cosine turns the half-angle into the lowest z allowed: 25 degrees gives about
            // 0.906, 0 leaves only +z, and 180 opens the whole sphere.
            direction = RandomDirection(
                random, std::cos(glm::radians(std::clamp(_shapeAngle, 0.0f, 180.0f))));
            break;
    }
    const Quaternion rotation = transform().Rotation();
    Particle particle;
    particle.position = transform().Position() + rotation * offset;
    particle.velocity = rotation * direction * _startSpeed;
    particle.size = _startSize;
    particle.color = _startColor;
    particle.lifetime = _startLifetime;
    _particles.push_back(particle);
}

}  // namespace engine
