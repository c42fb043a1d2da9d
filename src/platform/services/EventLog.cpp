// EventLog: one JSON line per event, flushed; see EventLog.h.
#include "platform/services/EventLog.h"

#include <cmath>
#include <utility>

#include "platform/foundation/Log.h"
#include "platform/services/DataDirectory.h"

namespace engine {

// Opens the log on demand, appends one flushed line per call and keeps the stream for the next; a
// failure drops the stream, so the following call resolves the path and opens again.
EventLog::EventLog(std::string tag, std::string defaultName, std::string goesOn)
    : tag_(std::move(tag)), defaultName_(std::move(defaultName)), goesOn_(std::move(goesOn)) {}

void EventLog::SetFile(std::filesystem::path file) {
    configured_ = std::move(file);
    out_.reset();
    failureReported_ = false;
}

std::filesystem::path EventLog::file() const {
    if (configured_.empty()) return DataDirectory::Get() / defaultName_;
    if (configured_.is_relative()) return DataDirectory::Get() / configured_;
    return configured_;
}

void EventLog::Append(const std::string& line) {
    if (!out_) {
        openFile_ = file();
        out_ = std::make_unique<std::ofstream>(openFile_, std::ios::out | std::ios::app);
    }
    if (out_->is_open()) {
        *out_ << line << '\n';
        out_->flush();
    }
    if (out_->is_open() && *out_) return;
    // The line that failed is not kept for a retry.
    out_.reset();
    if (failureReported_) return;
    // Stays set even if later lines succeed; only SetFile clears it.
    failureReported_ = true;
    Log::Error(tag_, "Cannot write the event log " + openFile_.string() + "; " + goesOn_);
}

double EventLog::Stamp(double seconds) {
    // For example 31.2504 becomes 31250.4, rounds to 31250 and returns as 31.25.
    return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace engine
