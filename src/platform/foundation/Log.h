// Debug log with module tags.
//
// Every engine and game module writes through here with a short tag ("Scene", "Storage", "Pool").
// Lines go to stderr (unless echo is off) and to a bounded in-memory history; LogCapture lets a
// test read exactly what was logged while it was alive.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string tag;
    std::string message;
};

class Log {
public:
    static void Info(std::string_view tag, std::string_view message);
    static void Warning(std::string_view tag, std::string_view message);
    static void Error(std::string_view tag, std::string_view message);
    static void Write(LogLevel level, std::string_view tag, std::string_view message);

    /// Whether lines are also printed to stderr. On by default.
    static void SetEcho(bool echo);
    static bool Echo();
};

/// Collects every entry logged while it is alive (nesting allowed). For tests and tools.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    /// Number of entries whose message contains `text`.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    /// Number of entries at `level`.
    int CountLevel(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
