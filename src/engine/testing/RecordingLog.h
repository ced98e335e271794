// Records every log message while it exists (tests read what was logged instead of the console).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

class RecordingLog {
public:
    struct Entry {
        std::string text;
        std::string stackTrace;
        LogType type;
    };

    RecordingLog();
    ~RecordingLog();
    RecordingLog(const RecordingLog&) = delete;
    RecordingLog& operator=(const RecordingLog&) = delete;

    const std::vector<Entry>& Entries() const { return _entries; }
    std::size_t Count(LogType type) const;
    // Any entry (of that type) whose text contains the fragment.
    bool Contains(std::string_view fragment) const;
    bool Contains(LogType type, std::string_view fragment) const;
    void Clear() { _entries.clear(); }

private:
    int _handler = 0;
    std::vector<Entry> _entries;
};

}  // namespace engine::testing
