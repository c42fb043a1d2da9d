/*
 * Sends each log line to stderr, while echo is on, and to every LogCapture then alive. The level
 * helpers all go through Write, which walks one shared list of captures. A capture joins that list
 * when constructed and leaves it when destroyed.
 */
#include "platform/foundation/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

bool gEcho = true;
// Built on first use, so logging from another file's static initializer still finds a constructed
// list.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view tag, std::string_view message) {
    Write(LogLevel::Info, tag, message);
}
void Log::Warning(std::string_view tag, std::string_view message) {
    Write(LogLevel::Warning, tag, message);
}
void Log::Error(std::string_view tag, std::string_view message) {
    Write(LogLevel::Error, tag, message);
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
    if (gEcho) {
        // A string_view need not end in a zero byte, so each length is passed explicitly.
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), static_cast<int>(tag.size()),
                     tag.data(), static_cast<int>(message.size()), message.data());
    }
    for (LogCapture* capture : Captures()) {
        // Copies both texts, because the views may not outlive this call.
        capture->entries_.push_back({level, std::string(tag), std::string(message)});
    }
}

void Log::SetEcho(bool echo) {
    gEcho = echo;
}
bool Log::Echo() {
    return gEcho;
}

LogCapture::LogCapture() {
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    auto& list = Captures();
    // Removes by pointer, not from the back, so overlapping captures may end in any order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int LogCapture::Count(std::string_view text) const {
    // Counts entries, not occurrences: a message holding the text twice adds one.
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.message.find(text) != std::string::npos;
    }));
}

int LogCapture::CountLevel(LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
