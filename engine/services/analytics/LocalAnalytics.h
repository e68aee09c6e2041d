#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/analytics/AnalyticsService.h"

namespace engine {

// Analytics kept on this machine: every send appends the buffered events to
// analytics.jsonl in the data directory, one JSON object per line, and flushes
// the file before it returns, so a reader sees each line as soon as it is sent:
//
//   {"event":"level_start","params":{"level":3},"timestamp":"2024-05-01T12:00:00.250Z"}
//
// "params" holds the reported parameters with their keys in sorted order;
// "timestamp" is the UTC wall-clock time the event was reported, to the
// millisecond. Strings that are not valid UTF-8 have the bad bytes replaced.
// When the file cannot be written (or is no regular file: a FIFO there is never
// waited on) the error is logged and the events stay buffered for the next
// send; the buffer keeps at most kMaxBuffered events, dropping the oldest
// (with a warning) beyond that. A send that would take the file past
// kRotateBytes first moves it to analytics.jsonl.1, replacing the one before,
// so the last file's events are kept and the two never hold much more than
// twice that.
class LocalAnalytics final : public AnalyticsService {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::size_t kMaxBuffered = 1000;
    static constexpr std::uintmax_t kRotateBytes = std::uintmax_t{4} << 20;

    // The directory is created at the first send if it does not exist.
    explicit LocalAnalytics(std::filesystem::path dataDirectory,
                            WallClock wallClock = std::chrono::system_clock::now,
                            std::uintmax_t rotateBytes = kRotateBytes);
    // Sends what is still buffered.
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void ReportEvent(std::string_view name, AnalyticsParameters parameters) override;
    void SendBufferedEvents() override;

    [[nodiscard]] const std::filesystem::path& FilePath() const noexcept { return _filePath; }
    [[nodiscard]] std::size_t BufferedCount() const noexcept { return _buffer.size(); }

private:
    [[nodiscard]] bool AppendToFile(const std::string& lines) const;

    std::filesystem::path _filePath;
    WallClock _wallClock;
    std::uintmax_t _rotateBytes;
    // Lines ready to append, each ending in '\n'.
    std::vector<std::string> _buffer;
};

}  // namespace engine
