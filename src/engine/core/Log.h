// The engine's log: levels, console output and the log-received hook that error reporting listens to.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Same order as the message types the error reporter sends to the server.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* ToString(LogType type);

class Log {
public:
    using Handler = std::function<void(const std::string& text, const std::string& stackTrace, LogType type)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assertion(std::string_view message);
    // An exception that no code caught; the stack trace is the one captured where it was thrown,
    // or the current one when empty.
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Handlers are called on the thread that logged, in the order they were added.
    // A handler that logs itself does not re-enter the handlers (the nested message only goes to the console).
    static int AddLogReceived(Handler handler);
    static void RemoveLogReceived(int id);

    // Console output can be silenced (tests) or filtered by level.
    static void SetConsoleOutput(bool enabled);
    static bool ConsoleOutput();

    static std::string CurrentStackTrace(int skipFrames = 1);

    // The message as the log writes it: control bytes (but line feeds and tabs) and bytes that are
    // no part of well-formed UTF-8 become "\xNN", so text read from outside (a file, a server's
    // answer) can neither garble the console nor smuggle raw bytes into an error report.
    static std::string Printable(std::string_view message);
};

}  // namespace engine
