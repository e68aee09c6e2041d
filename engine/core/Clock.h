#pragma once

#include <chrono>

namespace engine {

// Where Application::Tick reads the passing of real time. Tests and headless
// runs use VirtualClock so every run is deterministic.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary origin; never decreases.
    [[nodiscard]] virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
public:
    [[nodiscard]] double Now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class VirtualClock final : public Clock {
public:
    [[nodiscard]] double Now() const override { return _now; }
    void Advance(double seconds) noexcept { _now += seconds; }

private:
    double _now{0.0};
};

}  // namespace engine
