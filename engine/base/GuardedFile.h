#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

// The system calls a read, an append or a replacement makes that can fail; tests put failing
// ones in their place.
struct FileCalls {
    static int OpenFile(const char* path, int flags, mode_t mode);
    static ssize_t ReadFile(int descriptor, void* buffer, std::size_t count);
    static ssize_t WriteFile(int descriptor, const void* buffer, std::size_t count);
    static int RenameFile(const char* from, const char* to);

    int (*open)(const char* path, int flags, mode_t mode){&OpenFile};
    ssize_t (*read)(int descriptor, void* buffer, std::size_t count){&ReadFile};
    ssize_t (*write)(int descriptor, const void* buffer, std::size_t count){&WriteFile};
    int (*rename)(const char* from, const char* to){&RenameFile};
};

// The one way the program opens a file it reads or appends to. Only a regular file is used: a
// FIFO, a device or a directory under the name is refused, and opening never waits (for a FIFO's
// writer, say). A read takes no more than the caller's cap, however big the file claims to be.
struct GuardedFile {
    using Calls = FileCalls;

    // Failures that may pass (interrupted, out of descriptors, try again, an input/output error)
    // are retried, up to this many attempts in all.
    static constexpr int kAttempts = 3;

    enum class Outcome { Read, Missing, Failed };
    struct Result {
        Outcome outcome{Outcome::Failed};
        std::vector<std::uint8_t> bytes;  // when Read: the first maxBytes at most
        // When Read: the file holds more than maxBytes.
        bool tooLarge{false};
        std::string error;  // when Failed: why, for a message
        // When Failed: the errno of the call that failed; 0 when the name holds no regular file.
        int errorNumber{0};
    };

    // Missing only when no file of that name exists; anything else that stops the read is Failed.
    [[nodiscard]] static Result Read(const std::filesystem::path& file, std::size_t maxBytes,
                                     const Calls& calls = {});

    // Appends `bytes` to a regular file, creating it when missing. Returns why it failed, or an
    // empty text.
    [[nodiscard]] static std::string Append(const std::filesystem::path& file,
                                            std::span<const std::uint8_t> bytes,
                                            const Calls& calls = {});
    // The size of a regular file, 0 when there is none. Returns why it cannot be told (the name
    // holds something else), or an empty text.
    [[nodiscard]] static std::string SizeOf(const std::filesystem::path& file,
                                            std::uintmax_t& size);

    // Writes all of `bytes` to an open descriptor, going on after interruptions.
    [[nodiscard]] static std::error_code WriteAll(int descriptor,
                                                  std::span<const std::uint8_t> bytes,
                                                  const Calls& calls = {});
    // "1.5 MiB": a cap as messages show it.
    [[nodiscard]] static std::string DescribeSize(std::uintmax_t bytes);
};

}  // namespace engine
