#pragma once

#include <string_view>

namespace game {

// The game's version, as the VERSION file at the project's root says ("0.1.0").
[[nodiscard]] std::string_view GameVersion();

}  // namespace game
