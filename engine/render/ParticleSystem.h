#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Particle.h"

namespace engine {

// A CPU particle emitter simulated in world space on scaled time: particles
// keep moving where they were emitted when the object moves. Each Update first
// ages, accelerates and moves the live particles (dropping those past their
// lifetime), then emits what the emission rate owes for the frame's time.
// Start values are read when a particle is emitted, so changing them affects
// only later particles.
//
// Child systems are the ParticleSystem components on descendants of this
// object; Play, Stop and Clear reach them unless told otherwise.
//
// Playback: Play starts emitting; a looping system emits until stopped, one
// that does not loop stops emitting after Duration() seconds. With
// PlayOnAwake(), a system plays just before its first Update (so settings made
// right after AddComponent count) and each time it is enabled again.
// Disabling a system stops it and clears its particles.
class ParticleSystem : public Component {
public:
    // Shapes follow the object's position and rotation; its scale is ignored.
    enum class Shape {
        Point,   // from the object's position, in every direction
        Sphere,  // from a random point in the ball of ShapeRadius(), outwards
        Cone,    // from the object's position, within ShapeAngle() of its forward (+z)
    };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    [[nodiscard]] Color StartColor() const noexcept { return _startColor; }
    void SetStartColor(Color color) noexcept { _startColor = color; }
    [[nodiscard]] float StartSize() const noexcept { return _startSize; }
    void SetStartSize(float size) noexcept { _startSize = size; }
    // World units per second along the emission direction.
    [[nodiscard]] float StartSpeed() const noexcept { return _startSpeed; }
    void SetStartSpeed(float speed) noexcept { _startSpeed = speed; }
    // Seconds each particle lives.
    [[nodiscard]] float StartLifetime() const noexcept { return _startLifetime; }
    void SetStartLifetime(float seconds) noexcept { _startLifetime = seconds; }
    // World-space acceleration, in units per second squared.
    [[nodiscard]] Vector3 Gravity() const noexcept { return _gravity; }
    void SetGravity(const Vector3& acceleration) noexcept { _gravity = acceleration; }
    // Particles per second while emitting.
    [[nodiscard]] float RateOverTime() const noexcept { return _rateOverTime; }
    void SetRateOverTime(float perSecond) noexcept { _rateOverTime = perSecond; }
    // Emission (by rate or by Emit) skips particles beyond this many alive.
    [[nodiscard]] int MaxParticles() const noexcept { return _maxParticles; }
    void SetMaxParticles(int count) noexcept { _maxParticles = count; }
    // Seconds of one emission cycle.
    [[nodiscard]] float Duration() const noexcept { return _duration; }
    void SetDuration(float seconds) noexcept { _duration = seconds; }
    [[nodiscard]] bool Looping() const noexcept { return _looping; }
    void SetLooping(bool looping) noexcept { _looping = looping; }
    [[nodiscard]] bool PlayOnAwake() const noexcept { return _playOnAwake; }
    void SetPlayOnAwake(bool play) noexcept { _playOnAwake = play; }

    [[nodiscard]] Shape GetShape() const noexcept { return _shape; }
    void SetShape(Shape shape) noexcept { _shape = shape; }
    [[nodiscard]] float ShapeRadius() const noexcept { return _shapeRadius; }
    void SetShapeRadius(float radius) noexcept { _shapeRadius = radius; }
    // Half-angle of the cone, in degrees.
    [[nodiscard]] float ShapeAngle() const noexcept { return _shapeAngle; }
    void SetShapeAngle(float degrees) noexcept { _shapeAngle = degrees; }

    // Starts emitting from the beginning of the cycle; a system already emitting goes on.
    void Play(bool withChildren = true);
    // Stops emitting; live particles die out unless cleared too.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes every live particle at once; playback goes on.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not, on this system only.
    void Emit(int count);

    // From Play until Stop, or until a system that does not loop has ended its
    // cycle and its last particle has died.
    [[nodiscard]] bool IsPlaying() const noexcept { return _playing; }
    [[nodiscard]] bool IsEmitting() const noexcept { return _emitting; }
    // Seconds into the current emission cycle.
    [[nodiscard]] float PlaybackTime() const noexcept { return _playbackTime; }
    // The live particles in emission order; valid until this system next updates or changes.
    [[nodiscard]] const std::vector<Particle>& Particles() const noexcept { return _particles; }

protected:
    // Also kept in the scene renderer's list of live particle systems.
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // This system and, when asked, every system below it.
    [[nodiscard]] std::vector<ParticleSystem*> Targets(bool withChildren);
    void Simulate(float deltaTime);
    void EmitOne();

    Color _startColor;
    float _startSize{1.0f};
    float _startSpeed{5.0f};
    float _startLifetime{5.0f};
    Vector3 _gravity{0.0f};
    float _rateOverTime{10.0f};
    int _maxParticles{1000};
    float _duration{5.0f};
    bool _looping{true};
    bool _playOnAwake{true};

    Shape _shape{Shape::Cone};
    float _shapeRadius{1.0f};
    float _shapeAngle{25.0f};

    bool _started{false};
    bool _playing{false};
    bool _emitting{false};
    float _playbackTime{0.0f};
    // Fractions of a particle owed by the rate; double so long runs do not drift.
    double _emissionOwed{0.0};
    std::vector<Particle> _particles;
};

}  // namespace engine
