#pragma once

#include <filesystem>

// `nook levels link FILE`: prints the code that shares the level in FILE (levels/<id>.json of a
// content folder). Exit 0, or 2 with the reason when the level cannot be loaded, proven
// winnable or carried by a code.
[[nodiscard]] int RunLevelsLink(const std::filesystem::path& file);
