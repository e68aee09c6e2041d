#include "game/Player/SaveFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace game {
namespace {

constexpr int kNameAttempts = 100;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

std::error_code SyncDirectory(const std::filesystem::path& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return LastError();
    std::error_code error;
    if (::fsync(descriptor) != 0) error = LastError();
    ::close(descriptor);
    return error;
}

// Creates a temporary file no other writer has: the process id keeps two games apart, the count
// two writes of one game; a name left by a killed run is passed over, never reused.
int CreateTemporary(const std::filesystem::path& file, const engine::GuardedFile::Calls& calls,
                    std::filesystem::path& temporary) {
    static unsigned count = 0;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = file;
        temporary += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++count);
        const int descriptor =
            calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

}  // namespace

std::error_code SaveFileWriter::Replace(const std::filesystem::path& file,
                                        std::span<const std::uint8_t> bytes,
                                        const engine::GuardedFile::Calls& calls) {
    std::filesystem::path temporary;
    const int descriptor = CreateTemporary(file, calls, temporary);
    if (descriptor < 0) return LastError();
    std::error_code error = engine::GuardedFile::WriteAll(descriptor, bytes, calls);
    // WARNING: the data must be on disk before the rename, or a power cut can leave the new name
    // pointing at an empty file.
    if (!error && ::fsync(descriptor) != 0) error = LastError();
    if (::close(descriptor) != 0 && !error) error = LastError();
    if (!error && calls.rename(temporary.c_str(), file.c_str()) != 0) error = LastError();
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    // The rename is a change of the directory; sync it too so the new name survives.
    return SyncDirectory(file.has_parent_path() ? file.parent_path() : ".");
}

}  // namespace game
