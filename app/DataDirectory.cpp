/*
 * Finds out whether a save could be written by really writing one small file, and returns the
 * reason as text when a step fails.
 */
#include "app/DataDirectory.h"

#include <system_error>

#include "game/Player/SaveFileWriter.h"

std::optional<std::string> DataDirectoryProblem(const std::filesystem::path& dir) {
    if (dir.empty()) return "the name is empty";
    std::error_code error;
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error))
        return "it is not a directory";
    // A directory that already exists is no error here.
    std::filesystem::create_directories(dir, error);
    if (error) return "cannot create it: " + error.message();
    const std::filesystem::path probe = dir / ".nook-write-check";
    if (const std::error_code failed = game::SaveFileWriter::Replace(probe, {}))
        return "cannot write in it: " + failed.message();
    // A failed removal is ignored, since the write has already succeeded.
    std::filesystem::remove(probe, error);
    return std::nullopt;
}
