#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The per-user directory where the platform keeps an application's data
// (on Linux ~/.local/share/<application>/). Empty, with a logged error, when
// the platform has none. Needs no running SDL subsystem.
[[nodiscard]] std::filesystem::path PreferencePath(std::string_view application);

}  // namespace engine
