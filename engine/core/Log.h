#pragma once
// The console log: information and error lines, sent to every attached sink.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Log(std::string_view text);
    static void LogError(std::string_view text);
    template <class... Args>
    static void LogFormat(fmt::format_string<Args...> f, Args&&... args) {
        Log(fmt::format(f, std::forward<Args>(args)...));
    }

    // Sinks receive every line; the returned id removes the sink again.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Whether lines also go to standard error (on by default; tests turn it off).
    static void SetEcho(bool echo);

private:
    static void Write(LogLevel level, std::string_view text);
};

// Collects console lines while alive; for tests and the headless driver.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment, LogLevel level) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int sink_ = 0;
};

}  // namespace engine
