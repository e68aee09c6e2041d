#pragma once

#include <filesystem>

// Where the game's content is: beside an installed binary (<prefix>/games/nook, or bin/nook,
// reads <prefix>/share/nook/content, wherever the prefix is), else the source tree it was built
// from.
[[nodiscard]] std::filesystem::path ContentDirectory();

// The installed content for a binary at `binary`, or empty when there is none.
[[nodiscard]] std::filesystem::path InstalledContentDirectory(const std::filesystem::path& binary);
