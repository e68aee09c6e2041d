#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The application's seeded source of uniform random numbers.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : _engine(seed) {}

    void Seed(std::uint32_t seed) { _engine.seed(seed); }
    // Uniform in [0, 1).
    [[nodiscard]] float Value() {
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(_engine);
    }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    [[nodiscard]] int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_engine);
    }
    // Uniform in [min, max].
    [[nodiscard]] float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(_engine);
    }

    // The next number a draw would give, without drawing it: where two runs' draws parted.
    [[nodiscard]] std::uint32_t Peek() const {
        std::mt19937 copy = _engine;
        return static_cast<std::uint32_t>(copy());
    }

private:
    std::mt19937 _engine;
};

}  // namespace engine
