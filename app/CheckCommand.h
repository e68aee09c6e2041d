#pragma once

#include <filesystem>

// `nook check [DIR]`: loads the content directory and prints every problem to stdout, one line
// each as "file: /json/pointer: message", followed by a count on stderr, and returns 2 when there
// is any. Otherwise prints a one-line summary of what was loaded and returns 0. Every level of
// the list is solved: one that cannot be finished, or that the solver cannot decide, is a
// problem, and so is a list of enough levels whose difficulty does not rise. With `report` a
// table of the levels' figures comes first.
[[nodiscard]] int RunCheck(const std::filesystem::path& contentDir, bool report = false);
