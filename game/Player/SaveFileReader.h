#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/Player/SaveFileCalls.h"

namespace game {

// Reads a save file without ever hanging on it: only a regular file is read (a FIFO or a device
// named like the save is refused, and opening never waits for a writer), and no more than the
// largest record's bytes, however big the file is.
struct SaveFileReader {
    // Failures that may pass (interrupted, out of descriptors, try again) are retried, up to this
    // many attempts in all.
    static constexpr int kAttempts = 3;

    enum class Outcome { Read, Missing, Failed };
    struct Result {
        Outcome outcome{Outcome::Failed};
        std::vector<std::uint8_t> bytes;  // when Read: the first maxBytes at most
        std::string error;                // when Failed: why, for the log
    };

    // Missing only when no file of that name exists; anything else that stops the read is Failed.
    [[nodiscard]] static Result Read(const std::filesystem::path& file, std::size_t maxBytes,
                                     const SaveFileCalls& calls = {});
};

}  // namespace game
