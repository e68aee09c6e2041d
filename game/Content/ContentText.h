#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace game {

// How values are written in the content checker's messages, alike in every file it reads.
struct ContentText {
    // "\"text\"".
    [[nodiscard]] static std::string Quoted(std::string_view text);
    // "1 item", "3 items".
    [[nodiscard]] static std::string Counted(std::size_t count, std::string_view noun);
    // "0.45", "2".
    [[nodiscard]] static std::string Number(float value);
    // "4x3x4".
    [[nodiscard]] static std::string Size(engine::Vector3Int size);
    // "(1, 0, 2)".
    [[nodiscard]] static std::string Cell(engine::Vector3Int cell);
    // "a", "a and b", "a, b and c".
    [[nodiscard]] static std::string Joined(const std::vector<std::string>& names);
    // "(0.5, 0, -1.2)".
    [[nodiscard]] static std::string Point(engine::Vector3 point);
};

}  // namespace game
