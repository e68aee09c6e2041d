#pragma once

namespace engine {

class Time;

// Placeholder until the tween engine lands: advances nothing.
class TweenManager {
public:
    explicit TweenManager(const Time& time) : _time(&time) {}
    void Update() {}
    void KillAll() {}

private:
    const Time* _time;
};

}  // namespace engine
