#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Why the game could not keep its save in `dir`, or nothing when it can. Makes the directory
// when it is missing and writes and removes a file in it the way the save is written.
[[nodiscard]] std::optional<std::string> DataDirectoryProblem(const std::filesystem::path& dir);
