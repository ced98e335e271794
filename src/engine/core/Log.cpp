/*
 * Masks a message, prints it to stderr when the console is on, then hands it to the registered
 * handlers with a stack trace. The level methods are thin calls into Write, so the masking and the
 * order of these steps hold for all of them. The handlers sit in a shared list behind a mutex,
 * while a per-thread flag stops a handler that logs from being called again.
 */
#include "engine/core/Log.h"
#include "engine/core/LogRedaction.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Handler>> handlers;
    int nextId = 1;
    // The variable silences the console by being set at all, even to an empty value;
    // SetConsoleOutput can still change this later.
    std::atomic<bool> console{std::getenv("KOR5_QUIET_LOG") == nullptr};
};

LogState& State() {
    static LogState state;
    return state;
}

// Kept per thread, so messages from other threads still reach the handlers while one thread is
// inside a handler.
thread_local bool t_inHandler = false;

}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Assertion(std::string_view message) { Write(LogType::Assert, message); }
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}

void Log::Write(LogType type, std::string_view rawMessage, std::string_view stackTrace) {
    // Secrets and save texts are masked before anything sees the line.
    const std::string redacted = LogRedaction::Apply(rawMessage);
    const std::string_view message = redacted;
    LogState& state = State();
    if (state.console.load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "[%s] %.*s\n", ToString(type), static_cast<int>(message.size()), message.data());
    }
    if (t_inHandler) return;

    // The handlers are copied under the lock and called outside it, so one of them may add or
    // remove handlers without a deadlock. A handler removed after the copy can still receive this
    // message.
    std::vector<Handler> handlers;
    {
        std::lock_guard lock(state.mutex);
        handlers.reserve(state.handlers.size());
        for (auto& entry : state.handlers) handlers.push_back(entry.second);
    }
    // Only receivers read the stack trace, and taking one (with its symbol names) costs far more than
    // the rest of a message: none is taken when nobody listens.
    if (handlers.empty()) return;
    std::string text(message);
    std::string trace(stackTrace);
    // The two skipped frames are CurrentStackTrace and Write themselves. A trace passed in by the
    // caller is kept as it is.
    if (trace.empty() && type != LogType::Log && type != LogType::Warning) trace = CurrentStackTrace(2);
    // The destructor clears the flag even when a handler throws; otherwise this thread's later
    // messages would never reach a handler.
    struct Reentry {
        Reentry() { t_inHandler = true; }
        ~Reentry() { t_inHandler = false; }
    } reentry;
    for (auto& handler : handlers) handler(text, trace, type);
}

int Log::AddLogReceived(Handler handler) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up and are not handed out again after a removal, so removing an old id cannot hit
    // a newer handler.
    int id = state.nextId++;
    state.handlers.emplace_back(id, std::move(handler));
    return id;
}

void Log::RemoveLogReceived(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.handlers, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleOutput(bool enabled) { State().console = enabled; }
bool Log::ConsoleOutput() { return State().console; }

std::string Log::CurrentStackTrace(int skipFrames) {
    void* frames[64];
    int count = backtrace(frames, 64);
    // backtrace_symbols returns a single malloc'd block for the pointers and their strings, so one
    // free releases it all.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string trace;
    if (!symbols) return trace;
    for (int i = skipFrames; i < count; ++i) {
        trace += symbols.get()[i];
        trace += '\n';
    }
    return trace;
}

}  // namespace engine
