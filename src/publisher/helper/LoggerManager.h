// The helper library's log manager: writes to the engine's log the levels its mask lets through,
// each line prefixed with the class and method that logged. The engine's log masks secrets and save
// texts in every line, so no level or mask setting can let them out.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "publisher/helper/ILog.h"
#include "publisher/helper/LogInfo.h"
#include "publisher/helper/Singleton.h"

namespace kor::SDKHelp {

enum class LoggerLevel { Debug = 1, Info = 2, Warn = 3, Error = 4 };

class LoggerManager final : public Singleton<LoggerManager>, public ILog {
public:
    using LogCallback = engine::Log::Handler;

    LoggerManager();
    ~LoggerManager() override;
    LoggerManager(const LoggerManager&) = delete;
    LoggerManager& operator=(const LoggerManager&) = delete;

    // The message alone ("{0}" with it).
    void debug(std::string_view msg, const std::source_location& caller = std::source_location::current());
    void info(std::string_view msg, const std::source_location& caller = std::source_location::current());
    void warn(std::string_view msg, const std::source_location& caller = std::source_location::current());
    void error(std::string_view msg, const std::source_location& caller = std::source_location::current());

    void debug(std::string_view msg, std::span<const std::string> args,
               const std::source_location& caller = std::source_location::current()) override;
    void info(std::string_view msg, std::span<const std::string> args,
              const std::source_location& caller = std::source_location::current()) override;
    void warn(std::string_view msg, std::span<const std::string> args,
              const std::source_location& caller = std::source_location::current()) override;
    void error(std::string_view msg, std::span<const std::string> args,
               const std::source_location& caller = std::source_location::current()) override;

    // The message formatted with its arguments, prefixed with the frame's class and method, when
    // the level is on.
    void debugFrame(std::string_view msg, const std::optional<std::source_location>& frame, std::span<const std::string> args);
    void infoFrame(std::string_view msg, const std::optional<std::source_location>& frame, std::span<const std::string> args);
    void warnFrame(std::string_view msg, const std::optional<std::source_location>& frame, std::span<const std::string> args);
    void errorFrame(std::string_view msg, const std::optional<std::source_location>& frame, std::span<const std::string> args);

    // "Class:Method - " of the frame; empty without a frame or a method.
    static std::string GetPrefix(const std::optional<std::source_location>& frame);

    void AddLogLevel(LoggerLevel level);
    void DelLogLevel(LoggerLevel level);
    bool IsLogLevel(LoggerLevel level) const;
    void ClearLevel();
    std::uint32_t LogLevelMask() const { return mLogLevel; }

    // The log file records (no log file is written in this build).
    LogInfo mConsoleLog;
    LogInfo mInfoLog;
    LogInfo mWarnLog;
    LogInfo mErrorLog;

    // Hands every message of the engine's log to the handler (on the thread that logged); the id
    // unregisters it. The handlers still registered go with the manager.
    int RegisterLogCallback(LogCallback handler);
    void UnRegisterLogCallback(int id);

private:
    void Write(LoggerLevel level, std::string_view msg, const std::optional<std::source_location>& frame,
               std::span<const std::string> args);

    // Level L is on while bit 1 << L is set.
    std::uint32_t mLogLevel = 0;
    std::vector<int> _callbacks;
};

}  // namespace kor::SDKHelp
