/*
 * Subscribes to the log for the object's lifetime and stores each message in arrival order for the
 * queries to scan.
 */
#include "engine/testing/RecordingLog.h"

namespace engine::testing {

RecordingLog::RecordingLog() {
    // The handler holds this, so the recorder must stay at one address and unsubscribe before it
    // dies.
    _handler = Log::AddLogReceived([this](const std::string& text, const std::string& stackTrace, LogType type) {
        _entries.push_back({text, stackTrace, type});
    });
}

RecordingLog::~RecordingLog() { Log::RemoveLogReceived(_handler); }

std::size_t RecordingLog::Count(LogType type) const {
    std::size_t count = 0;
    for (const Entry& entry : _entries) count += entry.type == type ? 1 : 0;
    return count;
}

bool RecordingLog::Contains(std::string_view fragment) const {
    for (const Entry& entry : _entries) {
        // Matching is case-sensitive and looks at the text, not the stack trace.
        if (entry.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

bool RecordingLog::Contains(LogType type, std::string_view fragment) const {
    for (const Entry& entry : _entries) {
        if (entry.type == type && entry.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine::testing
