/*
 * Turns a path into the file's leading bytes, or into a Missing or Failed result. Read runs
 * ReadOnce up to kAttempts times, and each attempt opens, inspects and reads the file afresh, so
 * no bytes carry over from a failed one. ReadOnce hands back the errno beside its result, and
 * MayPass decides from it whether another attempt is worth a pause.
 */
#include "game/Player/SaveFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

namespace game {
namespace {

constexpr std::size_t kChunk = 4096;
constexpr auto kRetryPause = std::chrono::milliseconds(5);

// An error of 0 is not in the list, so a refused FIFO or device fails at once instead of being
// tried again.
bool MayPass(int error) {
    return error == EINTR || error == EAGAIN || error == EWOULDBLOCK || error == EMFILE ||
           error == ENFILE || error == ENOMEM || error == EBUSY;
}

std::string Describe(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// One attempt; `error` is set to the errno of a failed call, 0 otherwise.
SaveFileReader::Result ReadOnce(const std::filesystem::path& file, std::size_t maxBytes,
                                const SaveFileCalls& calls, int& error) {
    SaveFileReader::Result result;
    error = 0;
    // Non-blocking: opening a FIFO must not wait for a writer that never comes.
    const int descriptor = calls.open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        error = errno;
        // A path through a non-directory cannot hold a file either.
        if (error == ENOENT || error == ENOTDIR) {
            result.outcome = SaveFileReader::Outcome::Missing;
            error = 0;
        } else {
            result.error = "cannot open: " + Describe(error);
        }
        return result;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        error = errno;
        result.error = "cannot inspect: " + Describe(error);
    } else if (!S_ISREG(status.st_mode)) {
        result.error = "not a regular file";
    } else {
        while (result.bytes.size() < maxBytes) {
            const std::size_t offset = result.bytes.size();
            // Grows by one chunk, cut to the room left: with maxBytes 5000 and full reads the size
            // goes to 4096, then to 5000. After the call it shrinks to what really arrived.
            result.bytes.resize(offset + std::min(kChunk, maxBytes - offset));
            const ssize_t got =
                calls.read(descriptor, result.bytes.data() + offset, result.bytes.size() - offset);
            if (got < 0) {
                error = errno;
                result.bytes.resize(offset);
                // An interrupted read resumes at the same offset and uses up none of the attempts.
                if (error == EINTR) continue;
                result.error = "cannot read: " + Describe(error);
                break;
            }
            result.bytes.resize(offset + static_cast<std::size_t>(got));
            if (got == 0) break;
        }
        if (result.error.empty()) {
            // An interruption that the loop got past has left EINTR here.
            error = 0;
            result.outcome = SaveFileReader::Outcome::Read;
        }
    }
    ::close(descriptor);
    // Bytes that arrived before a failed read are dropped, so a Failed result never carries part
    // of a save.
    if (result.outcome != SaveFileReader::Outcome::Read) result.bytes.clear();
    return result;
}

}  // namespace

SaveFileReader::Result SaveFileReader::Read(const std::filesystem::path& file, std::size_t maxBytes,
                                            const SaveFileCalls& calls) {
    Result result;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        int error = 0;
        result = ReadOnce(file, maxBytes, calls, error);
        if (result.outcome != Outcome::Failed || !MayPass(error)) return result;
        if (attempt < kAttempts) std::this_thread::sleep_for(kRetryPause);
    }
    result.error += " (" + std::to_string(kAttempts) + " attempts)";
    return result;
}

}  // namespace game
