/*
 * Packs layer numbers into one integer and tests membership by shifting: layers 0 and 3 give 1 + 8
 * = 9.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

// A set of the 32 physics/render layers, one bit per layer.
struct LayerMask {
    std::int32_t value{0};

    [[nodiscard]] static constexpr LayerMask FromLayers(std::initializer_list<int> layers) {
        std::uint32_t bits = 0;
        // Masking with 31 keeps the shift defined; layer 33 lands on bit 1.
        for (int layer : layers) bits |= 1u << (static_cast<unsigned>(layer) & 31u);
        return {static_cast<std::int32_t>(bits)};
    }
    [[nodiscard]] constexpr bool Includes(int layer) const {
        return (static_cast<std::uint32_t>(value) >> (static_cast<unsigned>(layer) & 31u)) & 1u;
    }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace engine
