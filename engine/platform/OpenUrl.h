#pragma once

#include <string_view>

namespace engine {

// Hands an http or https address to the desktop (`program`, xdg-open by
// default) as a single argument, without a shell, and does not wait for it.
// Returns false with a logged error when the address is not a web address
// (other schemes, control characters) or the program cannot be started; what
// the desktop then does with the address is not reported.
[[nodiscard]] bool OpenUrl(std::string_view url, std::string_view program = "xdg-open");

}  // namespace engine
