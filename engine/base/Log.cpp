/*
 * Sends each message to the console, then copies it to every registered capture. One shared
 * LogState holds the capture list and the console switch. Its mutex guards the list, while each
 * capture's own mutex guards that capture's lines. Write takes the shared mutex first and the
 * capture's second; keep that order in new code, or two threads could deadlock.
 */
#include "engine/base/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/console.h>
#else
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#endif

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    // Atomic because Write reads it before taking the mutex.
    std::atomic<bool> consoleEnabled{true};
#if !defined(__EMSCRIPTEN__)
    // spdlog registers the logger by name and throws if the name is taken, so this may run only
    // once per process.
    std::shared_ptr<spdlog::logger> console = spdlog::stderr_color_mt("nook");
#endif
};

LogState& State() {
    // Built on the first call, so logging also works from constructors of other static objects.
    static LogState state;
    return state;
}

#if defined(__EMSCRIPTEN__)
// The browser's console stamps and colours lines itself, and spdlog with its formatter would be
// a tenth of the page's download.
void WriteToConsole(LogLevel level, std::string_view message) {
    // A string_view need not end in a null character, which the console calls require.
    const std::string line(message);
    switch (level) {
        case LogLevel::Info:
            emscripten_console_log(line.c_str());
            return;
        case LogLevel::Warning:
            emscripten_console_warn(line.c_str());
            return;
        case LogLevel::Error:
            emscripten_console_error(line.c_str());
            return;
    }
}
#else
spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    // Reached only by a value outside the enum, which is then logged as an error.
    return spdlog::level::err;
}

void WriteToConsole(LogLevel level, std::string_view message) {
    // The message is passed as an argument, not as the format, so braces in it print as they are.
    State().console->log(ToSpdlog(level), "{}", message);
}
#endif

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (state.consoleEnabled) WriteToConsole(level, message);
    // Held through the loop so that no capture can be destroyed while it is being appended to: its
    // destructor waits for this mutex.
    std::lock_guard lock(state.mutex);
    for (LogCapture* capture : state.captures) {
        capture->Append(level, message);
    }
}

void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Removal is by address, so captures may end in any order.
    std::erase(state.captures, this);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    // Returns a copy, which the caller can read while other threads go on logging.
    return _lines;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& line) {
        // An empty fragment is found in every message, so Count then counts all lines of the
        // level.
        return line.level == level && line.message.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

void LogCapture::Append(LogLevel level, std::string_view message) {
    std::lock_guard lock(_mutex);
    _lines.push_back({level, std::string(message)});
}

}  // namespace engine
