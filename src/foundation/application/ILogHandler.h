// Receives every message of the engine's log that the error reporter passes on.
#pragma once

#include <string>

#include "engine/core/Log.h"

namespace kor {

class ILogHandler {
public:
    virtual ~ILogHandler() = default;

    virtual void HandleLog(const std::string& text, const std::string& stackTrace, bool isCrash,
                           engine::LogType type) = 0;
};

}  // namespace kor
