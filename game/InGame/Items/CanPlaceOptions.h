#pragma once

#include <cstdint>

namespace game {

// The surfaces an item may stand on, combinable. 1 is left unused on purpose.
enum class CanPlaceOptions : std::int32_t {
    None = 0,
    Floor = 2,
    LeftWall = 4,
    RightWall = 8,
    All = 14,
};

[[nodiscard]] constexpr CanPlaceOptions operator|(CanPlaceOptions a, CanPlaceOptions b) noexcept {
    return static_cast<CanPlaceOptions>(static_cast<std::int32_t>(a) |
                                        static_cast<std::int32_t>(b));
}
[[nodiscard]] constexpr CanPlaceOptions operator&(CanPlaceOptions a, CanPlaceOptions b) noexcept {
    return static_cast<CanPlaceOptions>(static_cast<std::int32_t>(a) &
                                        static_cast<std::int32_t>(b));
}
[[nodiscard]] constexpr CanPlaceOptions operator^(CanPlaceOptions a, CanPlaceOptions b) noexcept {
    return static_cast<CanPlaceOptions>(static_cast<std::int32_t>(a) ^
                                        static_cast<std::int32_t>(b));
}
// The complement within All: the surfaces an item may not use.
[[nodiscard]] constexpr CanPlaceOptions operator~(CanPlaceOptions a) noexcept {
    return static_cast<CanPlaceOptions>(~static_cast<std::int32_t>(a)) & CanPlaceOptions::All;
}
constexpr CanPlaceOptions& operator|=(CanPlaceOptions& a, CanPlaceOptions b) noexcept {
    return a = a | b;
}
constexpr CanPlaceOptions& operator&=(CanPlaceOptions& a, CanPlaceOptions b) noexcept {
    return a = a & b;
}
constexpr CanPlaceOptions& operator^=(CanPlaceOptions& a, CanPlaceOptions b) noexcept {
    return a = a ^ b;
}

// True when every flag of `flag` is set in `options`, so None is in everything. Placement code
// asks this per surface and never compares with All.
[[nodiscard]] constexpr bool HasFlag(CanPlaceOptions options, CanPlaceOptions flag) noexcept {
    return (options & flag) == flag;
}

}  // namespace game
