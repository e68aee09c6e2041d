#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

#include "engine/base/GuardedFile.h"

namespace game {

// Replaces a file so that a crash or a power cut at any moment leaves either the old or the new
// contents, never a torn or empty file: the bytes go to a temporary file beside it
// ("<file>.tmp.<process>.<n>", a name no other writer uses), reach the disk, and are then renamed
// over it.
struct SaveFileWriter {
    // One attempt. Returns the error of the step that failed (empty on success); on failure
    // `file` keeps its old contents and the temporary file is removed.
    [[nodiscard]] static std::error_code Replace(const std::filesystem::path& file,
                                                 std::span<const std::uint8_t> bytes,
                                                 const engine::GuardedFile::Calls& calls = {});
};

}  // namespace game
