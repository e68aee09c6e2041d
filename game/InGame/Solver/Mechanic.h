#pragma once

#include <array>
#include <string_view>

namespace game {

// Mechanics a level may be unsolvable without; a bit set.
enum class Mechanic : unsigned {
    Turn = 1u << 0,             // an item stands only after turning to the other wall
    Hole = 1u << 1,             // the cells an item leaves free inside its footprint
    Surface = 1u << 2,          // standing on a fixed object's top
    TallAgainstWall = 1u << 3,  // a floor item taller than one cell standing against a wall
};

inline constexpr std::array<Mechanic, 4> kMechanics{Mechanic::Turn, Mechanic::Hole,
                                                    Mechanic::Surface, Mechanic::TallAgainstWall};

[[nodiscard]] constexpr unsigned Bit(Mechanic mechanic) noexcept {
    return static_cast<unsigned>(mechanic);
}

// The name the report and the checker's messages use.
[[nodiscard]] constexpr std::string_view NameOf(Mechanic mechanic) noexcept {
    switch (mechanic) {
        case Mechanic::Turn:
            return "turn";
        case Mechanic::Hole:
            return "hole";
        case Mechanic::Surface:
            return "surface";
        case Mechanic::TallAgainstWall:
            return "tall-against-wall";
    }
    return "?";
}

}  // namespace game
