#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log: one-line messages at three levels. Messages go to stderr
// (through spdlog) and to every live LogCapture.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Quiet mode keeps messages off stderr (captures still see them); the
    // command-line tools use it so their own output stays readable.
    static void SetConsoleEnabled(bool enabled);
};

struct LogLine {
    LogLevel level{LogLevel::Info};
    std::string message;
};

// Records every log line written while it is alive, so tests can assert on
// expected warnings instead of printing them. Captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<LogLine> Lines() const;
    // Lines at `level` whose message contains `fragment`.
    [[nodiscard]] int Count(LogLevel level, std::string_view fragment = {}) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view fragment) const {
        return Count(level, fragment) > 0;
    }
    void Clear();

private:
    friend class Log;
    void Append(LogLevel level, std::string_view message);

    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
};

}  // namespace engine
