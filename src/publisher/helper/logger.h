// The helper library's logging facade: every message of the publisher's bridge passes through it
// to `log`, which is the log manager unless replaced. One family of operations per level: an object
// or a text alone (logged as "{0}" with it), or a format with its arguments.
// Main thread only.
#pragma once

#include <array>
#include <source_location>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "publisher/helper/ILog.h"

namespace kor::SDKHelp {

class logger {
public:
    // The log the facade forwards to (not owned): the log manager (made on first use, and again
    // after it was reset) unless SetLog replaced it. A null replacement logs nothing.
    static ILog* log();
    static void SetLog(ILog* ilog);
    // Back to the log manager.
    static void ResetLog();

#define KOR_SDKHELP_LOGGER_LEVEL(level)                                                                     \
    static void level(std::string_view text, const std::source_location& caller = std::source_location::current()) { \
        if (ILog* target = log()) {                                                                           \
            const std::array<std::string, 1> args = {std::string(text)};                                       \
            target->level("{0}", args, caller);                                                                \
        }                                                                                                     \
    }                                                                                                         \
    static void level(const char* text, const std::source_location& caller = std::source_location::current()) {  \
        level(std::string_view(text), caller);                                                                \
    }                                                                                                         \
    static void level(std::string_view format, std::span<const std::string> args,                             \
                      const std::source_location& caller = std::source_location::current()) {                  \
        if (ILog* target = log()) target->level(format, args, caller);                                        \
    }                                                                                                         \
    template <typename T>                                                                                     \
    static void level(const T& object, const std::source_location& caller = std::source_location::current()) { \
        std::ostringstream text;                                                                              \
        text << object;                                                                                       \
        level(std::string_view(text.str()), caller);                                                          \
    }

    KOR_SDKHELP_LOGGER_LEVEL(debug)
    KOR_SDKHELP_LOGGER_LEVEL(info)
    KOR_SDKHELP_LOGGER_LEVEL(warn)
    KOR_SDKHELP_LOGGER_LEVEL(error)
#undef KOR_SDKHELP_LOGGER_LEVEL

private:
    inline static ILog* _replacement = nullptr;
    inline static bool _replaced = false;
};

}  // namespace kor::SDKHelp
