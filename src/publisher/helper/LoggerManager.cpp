/*
 * Turns a logging call into one line of the engine's log. Plain-text calls wrap their message as
 * the argument of a fixed format, format calls pass the caller's place on as a frame, and the
 * frame calls hand both to Write, where the level mask decides whether anything is formatted at
 * all. The mask and the list of callback ids are the object's own state, and the ids tie the
 * handlers registered here to its lifetime.
 */
#include "publisher/helper/LoggerManager.h"

#include <algorithm>
#include <array>

#include "localization/LocalizedStrings.h"

namespace kor::SDKHelp {
namespace {

// The levels count from 1, so Debug is 1 << 1 = 2 and Error is 1 << 4 = 16; bit 0 stays unused.
constexpr std::uint32_t Bit(LoggerLevel level) { return 1u << static_cast<int>(level); }

// The class and method of a function's name as the compiler spells it
// ("void kor::Foo::Bar(int) const" -> "Foo", "Bar").
std::pair<std::string, std::string> ClassAndMethod(std::string_view function) {
    // The parameter list goes first because it may hold spaces and "::" of its own. Without a
    // parenthesis find gives npos and substr keeps the whole text.
    const std::size_t open = function.find('(');
    std::string_view name = function.substr(0, open);
    // The return type ends at the last space outside template brackets.
    int depth = 0;
    std::size_t start = 0;
    // In "std::map<int, int> kor::Foo::Bar" the space after the comma is at depth 1 and is passed
    // over, so start ends up at "kor".
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (name[i] == ' ' && depth == 0) start = i + 1;
    }
    name = name.substr(start);
    const std::size_t method = name.rfind("::");
    // A name without "::" has no class: "int main" gives an empty owner and "main", and the prefix
    // becomes ":main - ".
    if (method == std::string_view::npos) return {"", std::string(name)};
    const std::string_view owner = name.substr(0, method);
    // Keeps only the innermost scope: "kor::Foo" gives "Foo". For a free function in a namespace,
    // that namespace takes the place of the class.
    const std::size_t ownerStart = owner.rfind("::");
    return {std::string(ownerStart == std::string_view::npos ? owner : owner.substr(ownerStart + 2)),
            std::string(name.substr(method + 2))};
}

}  // namespace

// All four levels start on: 2 + 4 + 8 + 16 = 30.
LoggerManager::LoggerManager()
    : mLogLevel(Bit(LoggerLevel::Debug) | Bit(LoggerLevel::Info) | Bit(LoggerLevel::Warn) | Bit(LoggerLevel::Error)) {}

LoggerManager::~LoggerManager() {
    // The list holds just the ids still registered, since UnRegisterLogCallback erases the ones it
    // removes.
    for (int id : _callbacks) engine::Log::RemoveLogReceived(id);
}

void LoggerManager::debug(std::string_view msg, const std::source_location& caller) {
    const std::array<std::string, 1> args = {std::string(msg)};
    // The caller must be passed on explicitly; the default argument would name this method in the
    // prefix instead.
    debug("{0}", args, caller);
}
void LoggerManager::info(std::string_view msg, const std::source_location& caller) {
    const std::array<std::string, 1> args = {std::string(msg)};
    info("{0}", args, caller);
}
void LoggerManager::warn(std::string_view msg, const std::source_location& caller) {
    const std::array<std::string, 1> args = {std::string(msg)};
    warn("{0}", args, caller);
}
void LoggerManager::error(std::string_view msg, const std::source_location& caller) {
    const std::array<std::string, 1> args = {std::string(msg)};
    error("{0}", args, caller);
}

void LoggerManager::debug(std::string_view msg, std::span<const std::string> args, const std::source_location& caller) {
    debugFrame(msg, caller, args);
}
void LoggerManager::info(std::string_view msg, std::span<const std::string> args, const std::source_location& caller) {
    infoFrame(msg, caller, args);
}
void LoggerManager::warn(std::string_view msg, std::span<const std::string> args, const std::source_location& caller) {
    warnFrame(msg, caller, args);
}
void LoggerManager::error(std::string_view msg, std::span<const std::string> args, const std::source_location& caller) {
    errorFrame(msg, caller, args);
}

void LoggerManager::debugFrame(std::string_view msg, const std::optional<std::source_location>& frame,
                               std::span<const std::string> args) {
    Write(LoggerLevel::Debug, msg, frame, args);
}
void LoggerManager::infoFrame(std::string_view msg, const std::optional<std::source_location>& frame,
                              std::span<const std::string> args) {
    Write(LoggerLevel::Info, msg, frame, args);
}
void LoggerManager::warnFrame(std::string_view msg, const std::optional<std::source_location>& frame,
                              std::span<const std::string> args) {
    Write(LoggerLevel::Warn, msg, frame, args);
}
void LoggerManager::errorFrame(std::string_view msg, const std::optional<std::source_location>& frame,
                               std::span<const std::string> args) {
    Write(LoggerLevel::Error, msg, frame, args);
}

void LoggerManager::Write(LoggerLevel level, std::string_view msg, const std::optional<std::source_location>& frame,
                          std::span<const std::string> args) {
    // Tested before any formatting, so a level that is off costs only this check.
    if (!IsLogLevel(level)) return;
    // Only the message has its placeholders filled; the prefix is joined on afterwards, so nothing
    // in a function's name can use up an argument.
    const std::string line =
        GetPrefix(frame) + FormatString::FillPlaceholders(std::string(msg), std::vector<std::string>(args.begin(), args.end()));
    switch (level) {
        case LoggerLevel::Debug:
        // Debug shares the engine's Info operation, so the two differ in the mask but not in the
        // engine's level.
        case LoggerLevel::Info:
            engine::Log::Info(line);
            break;
        case LoggerLevel::Warn:
            engine::Log::Warning(line);
            break;
        case LoggerLevel::Error:
            engine::Log::Error(line);
            break;
    }
}

std::string LoggerManager::GetPrefix(const std::optional<std::source_location>& frame) {
    if (!frame || frame->function_name() == nullptr || *frame->function_name() == '\0') return {};
    const auto [owner, method] = ClassAndMethod(frame->function_name());
    if (method.empty()) return {};
    return FormatString::FillPlaceholders("{0}:{1} - ", {owner, method});
}

void LoggerManager::AddLogLevel(LoggerLevel level) { mLogLevel |= Bit(level); }
void LoggerManager::DelLogLevel(LoggerLevel level) { mLogLevel &= ~Bit(level); }
bool LoggerManager::IsLogLevel(LoggerLevel level) const { return (mLogLevel & Bit(level)) != 0; }
void LoggerManager::ClearLevel() { mLogLevel = 0; }

int LoggerManager::RegisterLogCallback(LogCallback handler) {
    const int id = engine::Log::AddLogReceived(std::move(handler));
    _callbacks.push_back(id);
    return id;
}

void LoggerManager::UnRegisterLogCallback(int id) {
    // An id this manager did not register, or has already removed, is ignored, so handlers added
    // to the engine's log elsewhere are not touched.
    const auto found = std::find(_callbacks.begin(), _callbacks.end(), id);
    if (found == _callbacks.end()) return;
    _callbacks.erase(found);
    engine::Log::RemoveLogReceived(id);
}

}  // namespace kor::SDKHelp
