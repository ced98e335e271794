// The logging interface of the publisher's helper library: one operation per level, each with a
// format text ("{0}", "{1}"... for the arguments) and its arguments. The caller's place in the code
// comes along, so that a log manager can name the method that logged.
#pragma once

#include <source_location>
#include <span>
#include <string>
#include <string_view>

namespace kor::SDKHelp {

class ILog {
public:
    virtual ~ILog() = default;
    virtual void debug(std::string_view format, std::span<const std::string> args,
                       const std::source_location& caller = std::source_location::current()) = 0;
    virtual void info(std::string_view format, std::span<const std::string> args,
                      const std::source_location& caller = std::source_location::current()) = 0;
    virtual void warn(std::string_view format, std::span<const std::string> args,
                      const std::source_location& caller = std::source_location::current()) = 0;
    virtual void error(std::string_view format, std::span<const std::string> args,
                       const std::source_location& caller = std::source_location::current()) = 0;
};

}  // namespace kor::SDKHelp
