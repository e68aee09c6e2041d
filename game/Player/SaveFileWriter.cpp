#include "game/Player/SaveFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace game {
namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

std::error_code WriteAll(int descriptor, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code SyncDirectory(const std::filesystem::path& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return LastError();
    std::error_code error;
    if (::fsync(descriptor) != 0) error = LastError();
    ::close(descriptor);
    return error;
}

}  // namespace

std::error_code SaveFileWriter::Replace(const std::filesystem::path& file,
                                        std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    // Whatever holds the name is left from an earlier attempt; opening a FIFO there would wait.
    ::unlink(temporary.c_str());
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) return LastError();
    std::error_code error = WriteAll(descriptor, bytes);
    // WARNING: the data must be on disk before the rename, or a power cut can leave the new name
    // pointing at an empty file.
    if (!error && ::fsync(descriptor) != 0) error = LastError();
    if (::close(descriptor) != 0 && !error) error = LastError();
    if (!error && ::rename(temporary.c_str(), file.c_str()) != 0) error = LastError();
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    // The rename is a change of the directory; sync it too so the new name survives.
    return SyncDirectory(file.has_parent_path() ? file.parent_path() : ".");
}

}  // namespace game
