#pragma once

#include <string_view>

namespace engine {

// True for an asset id as content names them: lowercase_snake, i.e. a lower-case ASCII letter
// followed by lower-case letters, digits and underscores ("corner_sofa", "level_01").
[[nodiscard]] bool IsContentId(std::string_view text) noexcept;

// Whether two authored names are equal ignoring letter case. Only A-Z are folded, so the answer
// is the same whatever the player's locale; content names are plain ASCII.
[[nodiscard]] bool NamesEqualIgnoringCase(std::string_view a, std::string_view b) noexcept;

// True when every character is 7-bit ASCII, the only text NamesEqualIgnoringCase folds fully.
[[nodiscard]] bool IsAscii(std::string_view text) noexcept;

}  // namespace engine
