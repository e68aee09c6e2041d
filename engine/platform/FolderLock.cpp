/*
 * Opens or creates the lock file, asks for the flock on it and wraps the descriptor in a move-only
 * owner. The open descriptor is the lock: closing it releases the lock, and -1 marks an object
 * that owns none. The file itself stays on disk after release.
 */
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {

std::optional<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder,
                                              const std::string& name, bool& busy,
                                              std::string& error) {
    busy = false;
    const std::filesystem::path file = folder / name;
    // Non-blocking, as every open of the game's: a FIFO under the name must not hold the start.
    const int descriptor =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (descriptor < 0) {
        error = "cannot open " + file.string() + ": " +
                std::error_code(errno, std::generic_category()).message();
        return std::nullopt;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which can change it. EWOULDBLOCK alone means another holder,
        // so any other failure leaves busy false.
        busy = errno == EWOULDBLOCK;
        error = "cannot lock " + file.string() + ": " +
                std::error_code(errno, std::generic_category()).message();
        ::close(descriptor);
        return std::nullopt;
    }
    return FolderLock(descriptor);
}

FolderLock::~FolderLock() {
    if (_descriptor >= 0) ::close(_descriptor);
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : _descriptor(std::exchange(other._descriptor, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    // Without this check a self-move would close the descriptor and then keep its number.
    if (this != &other) {
        if (_descriptor >= 0) ::close(_descriptor);
        _descriptor = std::exchange(other._descriptor, -1);
    }
    return *this;
}

}  // namespace engine
