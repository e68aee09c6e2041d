#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/FolderLock.h"

// Why the game could not keep its save in `dir`, or nothing when it can. Makes the directory
// when it is missing and writes (a block's worth of bytes) and removes a file in it the way the
// save is written.
[[nodiscard]] std::optional<std::string> DataDirectoryProblem(const std::filesystem::path& dir);

// What a second game on one data directory is told.
inline constexpr const char* kAlreadyRunning = "Nook is already running with this data folder";

// The lock that keeps one game (or save command) per data directory, held while it lives;
// nothing, with the message to show in `problem`, when another holds it or it cannot be taken.
[[nodiscard]] std::optional<engine::FolderLock> LockDataDirectory(const std::filesystem::path& dir,
                                                                  std::string& problem);
