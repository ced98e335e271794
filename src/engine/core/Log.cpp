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
    std::atomic<bool> console{std::getenv("KOR5_QUIET_LOG") == nullptr};
};

LogState& State() {
    static LogState state;
    return state;
}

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

namespace {

// The length of the well-formed UTF-8 sequence at `at` (no overlong forms, no surrogates, at most
// U+10FFFF), or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) length = 2;
    else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        if (first == 0xE0) low = 0xA0;
        if (first == 0xED) high = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        if (first == 0xF0) low = 0x90;
        if (first == 0xF4) high = 0x8F;
    } else return 0;
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string Log::Printable(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (std::size_t at = 0; at < message.size();) {
        const auto c = static_cast<unsigned char>(message[at]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
                out += "\\x";
                out += Hex[c >> 4];
                out += Hex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(message, at);
        if (length == 0) {
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 0xF];
            ++at;
            continue;
        }
        out.append(message.substr(at, length));
        at += length;
    }
    return out;
}

void Log::Write(LogType type, std::string_view rawMessage, std::string_view stackTrace) {
    // Secrets and save texts are masked before anything sees the line.
    const std::string redacted = LogRedaction::Apply(rawMessage);
    // Almost every message is plain already; only one that is not is copied.
    std::string escaped;
    std::string_view message = redacted;
    for (const char ch : redacted) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\n' && c != '\t') || c >= 0x7F) {
            escaped = Printable(redacted);
            message = escaped;
            break;
        }
    }
    LogState& state = State();
    if (state.console.load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "[%s] %.*s\n", ToString(type), static_cast<int>(message.size()), message.data());
    }
    if (t_inHandler) return;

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
    if (trace.empty() && type != LogType::Log && type != LogType::Warning) trace = CurrentStackTrace(2);
    struct Reentry {
        Reentry() { t_inHandler = true; }
        ~Reentry() { t_inHandler = false; }
    } reentry;
    for (auto& handler : handlers) handler(text, trace, type);
}

int Log::AddLogReceived(Handler handler) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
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
