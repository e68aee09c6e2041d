/*
 * Tests a data directory by really writing to it, and takes the lock that keeps a second game out
 * of it. Both report failure as text ready to show, not as an exception.
 */
#include "app/DataDirectory.h"

#include <cstdint>
#include <system_error>
#include <vector>

#include "game/Player/SaveFileWriter.h"

namespace {

// A block of the disk, more than a save takes.
constexpr std::size_t kProbeBytes = 4096;

}  // namespace

std::optional<std::string> DataDirectoryProblem(const std::filesystem::path& dir) {
    if (dir.empty()) return "the name is empty";
    std::error_code error;
    // Asked before creating, so that a plain file of this name gets its own message.
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error))
        return "it is not a directory";
    std::filesystem::create_directories(dir, error);
    if (error) return "cannot create it: " + error.message();
    // Some bytes, not none: a full volume still takes an empty file.
    const std::vector<std::uint8_t> bytes(kProbeBytes, 0);
    const std::filesystem::path probe = dir / ".nook-write-check";
    // Goes through the save's own writer, so what would stop a save stops the probe too.
    if (const std::error_code failed = game::SaveFileWriter::Replace(probe, bytes))
        return "cannot write in it: " + failed.message();
    std::filesystem::remove(probe, error);
    return std::nullopt;
}

std::optional<engine::FolderLock> LockDataDirectory(const std::filesystem::path& dir,
                                                    std::string& problem) {
    bool busy = false;
    std::string error;
    std::optional<engine::FolderLock> lock =
        engine::FolderLock::Acquire(dir, "nook.lock", busy, error);
    // A held lock is an ordinary case with its own message; other failures carry the system's
    // reason.
    if (!lock) problem = busy ? kAlreadyRunning : "cannot lock the data directory: " + error;
    return lock;
}
