#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ReplayFile.h"

namespace engine {

// Writes a session to a replay file as it is played: the header at once, then its records in
// chunks, each written and flushed whole at least once a second of game time (and when the
// game loses focus or pauses, which is when a phone kills it), so a killed session loses at most
// its last second. Attach it to an application with Application::SetRecorder.
class ReplayRecorder {
public:
    // Seconds of game time, or steps, a chunk holds at most.
    static constexpr double kChunkSeconds = 1.0;
    static constexpr int kChunkSteps = 60;

    // Null, with `error` set, when the file cannot be created or its header written.
    [[nodiscard]] static std::unique_ptr<ReplayRecorder> Open(const std::filesystem::path& path,
                                                              const ReplayHeader& header,
                                                              std::string& error);
    // Writes what is left.
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The state digest written with each chunk, so a replay can tell where it parts from the
    // session; none is written while unset.
    void SetDigest(std::function<std::uint64_t()> digest) { _digest = std::move(digest); }

    // An input or a read, in the order they happen.
    void Record(const ReplayRecord& record);
    // The start of a step of `delta` seconds.
    void Step(float delta);
    // Writes the records so far as a chunk; false when the write failed (logged once).
    bool Flush();

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return _path; }
    [[nodiscard]] std::int64_t Steps() const noexcept { return _steps; }

private:
    ReplayRecorder(std::filesystem::path path, std::FILE* file);

    std::filesystem::path _path;
    std::FILE* _file{nullptr};
    std::function<std::uint64_t()> _digest;
    std::vector<ReplayRecord> _pending;
    std::int64_t _steps{0};
    int _chunkSteps{0};
    double _chunkSeconds{0.0};
    bool _failed{false};
};

}  // namespace engine
