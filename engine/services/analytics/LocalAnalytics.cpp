/*
 * Turns reported events into lines of JSON held in memory and writes them to disk in batches.
 * Reporting only formats and buffers; a send joins the whole buffer into one append and empties it
 * only when that succeeds, so a failed batch goes out again, in order, with the next send. The
 * append step creates the directory, moves a file that would grow too large aside, then writes.
 * Destruction makes one last attempt.
 */
#include "engine/services/analytics/LocalAnalytics.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/base/GuardedFile.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

nlohmann::json ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

// ISO 8601 in UTC with milliseconds, which sorts as text in time order.
std::string FormatUtc(std::chrono::system_clock::time_point time) {
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch());
    // Floor, unlike a plain cast, rounds down for times before 1970 too, which keeps the remainder
    // in 0..999: -1 ms becomes second -1 plus 999 ms.
    auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const auto milliseconds = (sinceEpoch - seconds).count();
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(milliseconds));
    return text;
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path dataDirectory, WallClock wallClock,
                               std::uintmax_t rotateBytes)
    : _filePath(std::move(dataDirectory) / kFileName),
      _wallClock(std::move(wallClock)),
      _rotateBytes(rotateBytes) {}

LocalAnalytics::~LocalAnalytics() {
    if (!_buffer.empty()) SendBufferedEvents();
}

void LocalAnalytics::ReportEvent(std::string_view name, AnalyticsParameters parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : parameters) params[key] = ToJson(value);
    const nlohmann::json line{
        {"event", name}, {"params", std::move(params)}, {"timestamp", FormatUtc(_wallClock())}};
    // Equality is enough, because the buffer grows only here, by one line per call.
    if (_buffer.size() == kMaxBuffered) {
        Log::Warning("[Analytics] buffer full, dropping the oldest unsent event");
        _buffer.erase(_buffer.begin());
    }
    // A stray byte in a name must not turn into an exception in the frame loop.
    _buffer.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
}

void LocalAnalytics::SendBufferedEvents() {
    if (_buffer.empty()) return;
    std::string lines;
    for (const std::string& line : _buffer) lines += line;
    if (AppendToFile(lines)) _buffer.clear();
}

bool LocalAnalytics::AppendToFile(const std::string& lines) const {
    std::error_code error;
    std::filesystem::create_directories(_filePath.parent_path(), error);
    if (error) {
        Log::Error("[Analytics] cannot create " + _filePath.parent_path().string() + ": " +
                   error.message());
        return false;
    }
    std::uintmax_t size = 0;
    std::string problem = GuardedFile::SizeOf(_filePath, size);
    // An empty file is never moved, so a batch larger than the limit is still written whole. With
    // a limit of 100 and 80 bytes on disk, 20 more are appended in place, while 21 move the file
    // first.
    if (problem.empty() && size > 0 && size + lines.size() > _rotateBytes) {
        // The older file goes: what is kept stays under twice the limit.
        std::filesystem::path older = _filePath;
        // Appends to the file name itself; the / operator would make a path below it.
        older += ".1";
        std::filesystem::rename(_filePath, older, error);
        if (error) problem = "cannot move it to " + older.string() + ": " + error.message();
    }
    // A failed size check or move skips the write, so the lines stay buffered.
    if (problem.empty()) {
        problem = GuardedFile::Append(
            _filePath, {reinterpret_cast<const std::uint8_t*>(lines.data()), lines.size()});
    }
    if (!problem.empty()) {
        Log::Error("[Analytics] cannot write " + _filePath.string() + ": " + problem);
        return false;
    }
    return true;
}

}  // namespace engine
