#pragma once

#include <filesystem>

// `nook check [DIR]`: loads the content directory and prints every problem to stdout, one line
// each as "file: /json/pointer: message", followed by a count on stderr, and returns 2 when there
// is any. Otherwise prints a one-line summary of what was loaded and returns 0.
[[nodiscard]] int RunCheck(const std::filesystem::path& contentDir);
