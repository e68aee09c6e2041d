/*
 * Reads, appends to and measures regular files, reporting failures as text or error codes instead
 * of throwing them itself. Read repeats ReadOnce while MayPass judges the errno to be temporary,
 * and Append opens the file and leaves the writing to WriteAll. Opening, reading and writing go
 * through the caller's Calls table, while inspecting and closing use the system directly. Both
 * ReadOnce and Append check the file type on the open descriptor, so the file checked is the very
 * one used.
 */
#include "engine/base/GuardedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

namespace engine {
namespace {

constexpr std::size_t kChunk = 4096;
constexpr auto kRetryPause = std::chrono::milliseconds(5);

// Zero is not in the list, so a failure without an errno, such as a name that is not a regular
// file, is never retried.
bool MayPass(int error) {
    return error == EINTR || error == EAGAIN || error == EWOULDBLOCK || error == EMFILE ||
           error == ENFILE || error == ENOMEM || error == EBUSY || error == EIO;
}

std::string Describe(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// One attempt; `error` is set to the errno of a failed call, 0 otherwise.
GuardedFile::Result ReadOnce(const std::filesystem::path& file, std::size_t maxBytes,
                             const GuardedFile::Calls& calls, int& error) {
    GuardedFile::Result result;
    error = 0;
    // Non-blocking: opening a FIFO must not wait for a writer that never comes.
    const int descriptor =
        calls.open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0);
    if (descriptor < 0) {
        // Saved at once, because later calls may overwrite errno.
        error = errno;
        // A path through a non-directory cannot hold a file either.
        if (error == ENOENT || error == ENOTDIR) {
            result.outcome = GuardedFile::Outcome::Missing;
            error = 0;
        } else {
            result.error = "cannot open: " + Describe(error);
            result.errorNumber = error;
        }
        return result;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        error = errno;
        result.error = "cannot inspect: " + Describe(error);
        result.errorNumber = error;
    } else if (!S_ISREG(status.st_mode)) {
        result.error = "not a regular file";
    } else {
        // A negative size would turn into a huge unsigned number, so it is raised to 0 before the
        // cast.
        const auto size = static_cast<std::uintmax_t>(std::max<off_t>(status.st_size, 0));
        result.tooLarge = size > maxBytes;
        // What the file holds in one read where the file system allows (each call costs in the
        // browser), then on in chunks while it grows.
        const std::size_t expected =
            static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes));
        // For a 10000-byte file under a larger cap, the first pass asks for 10000 bytes and the
        // next for up to 4096 more, where a result of 0 marks the end. Reaching the cap also ends
        // the loop, and a cap of 0 reads nothing yet still counts as Read.
        while (result.bytes.size() < maxBytes) {
            const std::size_t offset = result.bytes.size();
            const std::size_t ask = std::max(kChunk, expected > offset ? expected - offset : 0);
            result.bytes.resize(offset + std::min(ask, maxBytes - offset));
            const ssize_t got =
                calls.read(descriptor, result.bytes.data() + offset, result.bytes.size() - offset);
            if (got < 0) {
                error = errno;
                // Takes back the room made for this read, so that an interrupted call starts again
                // at the same offset and no filler bytes stay in the result.
                result.bytes.resize(offset);
                if (error == EINTR) continue;
                result.error = "cannot read: " + Describe(error);
                result.errorNumber = error;
                break;
            }
            // A read may return less than asked; the buffer is cut to what arrived, and the next
            // pass goes on from there.
            result.bytes.resize(offset + static_cast<std::size_t>(got));
            if (got == 0) break;
        }
        if (result.error.empty()) {
            // An interruption that was overcome may have left EINTR here.
            error = 0;
            result.outcome = GuardedFile::Outcome::Read;
        }
    }
    ::close(descriptor);
    // A read that failed halfway hands out no partial contents.
    if (result.outcome != GuardedFile::Outcome::Read) result.bytes.clear();
    return result;
}

}  // namespace

// The system's open takes variable arguments, so its address does not fit the table's pointer
// type; this wrapper gives it a fixed signature. `mode` matters only when the flags can create a
// file.
int FileCalls::OpenFile(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t FileCalls::ReadFile(int descriptor, void* buffer, std::size_t count) {
    return ::read(descriptor, buffer, count);
}

ssize_t FileCalls::WriteFile(int descriptor, const void* buffer, std::size_t count) {
    return ::write(descriptor, buffer, count);
}

int FileCalls::RenameFile(const char* from, const char* to) {
    return std::rename(from, to);
}

GuardedFile::Result GuardedFile::Read(const std::filesystem::path& file, std::size_t maxBytes,
                                      const Calls& calls) {
    Result result;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        int error = 0;
        result = ReadOnce(file, maxBytes, calls, error);
        // Success, a missing file and lasting errors return at once. Only temporary failures go
        // round again, each time from the start of the file with a fresh descriptor.
        if (result.outcome != Outcome::Failed || !MayPass(error)) return result;
        if (attempt < kAttempts) std::this_thread::sleep_for(kRetryPause);
    }
    // Reached only when the last attempt also failed with a temporary error; the text and errno
    // are those of that attempt.
    result.error += " (" + std::to_string(kAttempts) + " attempts)";
    return result;
}

// Makes a single attempt, and a failure partway may leave some of the bytes in the file. O_APPEND
// puts each write at the file's current end.
std::string GuardedFile::Append(const std::filesystem::path& file,
                                std::span<const std::uint8_t> bytes, const Calls& calls) {
    // Non-blocking: a FIFO under the name must not hold the game until something reads it.
    const int descriptor = calls.open(
        file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (descriptor < 0) return "cannot open: " + Describe(errno);
    struct stat status {};
    std::string error;
    if (::fstat(descriptor, &status) != 0) {
        error = "cannot inspect: " + Describe(errno);
    } else if (!S_ISREG(status.st_mode)) {
        error = "not a regular file";
    } else if (const std::error_code failed = WriteAll(descriptor, bytes, calls)) {
        error = "cannot write: " + failed.message();
    }
    // Some file systems report a failed write only on closing, so that counts as a failure too. An
    // earlier error keeps its place, as it is nearer the cause.
    if (::close(descriptor) != 0 && error.empty()) error = "cannot write: " + Describe(errno);
    return error;
}

// Asks by name without opening, so a FIFO cannot make it wait. `size` is 0 whenever an error text
// is returned.
std::string GuardedFile::SizeOf(const std::filesystem::path& file, std::uintmax_t& size) {
    size = 0;
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return errno == ENOENT ? std::string() : "cannot inspect: " + Describe(errno);
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    size = static_cast<std::uintmax_t>(status.st_size);
    return {};
}

// A write may take only part of the bytes: if 4 of 10 go out, the span shrinks to the remaining 6
// and the loop goes on. An empty span makes no call and succeeds.
std::error_code GuardedFile::WriteAll(int descriptor, std::span<const std::uint8_t> bytes,
                                      const Calls& calls) {
    while (!bytes.empty()) {
        const ssize_t written = calls.write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

// Picks the largest unit that divides the count exactly, so nothing is rounded: 2097152 gives "2
// MiB", 1572864 gives "1536 KiB" and 1500 gives "1500 bytes". Zero comes out as "0 MiB".
std::string GuardedFile::DescribeSize(std::uintmax_t bytes) {
    constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
    if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    constexpr std::uintmax_t kKiB = std::uintmax_t{1} << 10;
    if (bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace engine
