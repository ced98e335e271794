/*
 * Passes the engine's log messages to a log handler. Initialize subscribes and keeps the
 * subscription id; Deinitialize gives it back. A message of a crash type ends the subscription,
 * and nothing more arrives until Initialize is called again.
 */
#include "foundation/application/ExceptionReporter.h"

#include <algorithm>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/platform/Preferences.h"
#include "foundation/application/LogHandler.h"

namespace kor {

void ExceptionReporter::SetDorvanUserId(std::string_view userId, std::string_view userKey) {
    engine::Preferences::SetString(UserIdPreferenceKey, userId);
    engine::Preferences::SetString(UserKeyPreferenceKey, userKey);
}

const std::vector<engine::LogType>& ExceptionReporter::CrashTypes() {
    static const std::vector<engine::LogType> types{engine::LogType::Exception};
    return types;
}

ExceptionReporter::ExceptionReporter(engine::HttpClient* httpClient, ErrorReportServices services)
    : _httpClient(httpClient), _services(std::move(services)) {}

// The log callback holds a raw this, so the subscription must not outlive the object, even if
// OnDestroy never ran.
ExceptionReporter::~ExceptionReporter() { Deinitialize(); }

void ExceptionReporter::Awake() { engine::Object::DontDestroyOnLoad(*this); }

void ExceptionReporter::OnDestroy() { Deinitialize(); }

void ExceptionReporter::Initialize() {
    Deinitialize();
    _logReceivedId = engine::Log::AddLogReceived(
        [this](const std::string& text, const std::string& stackTrace, engine::LogType type) {
            OnLogMessageReceived(text, stackTrace, type);
        });
}

void ExceptionReporter::Deinitialize() {
    // Id 0 means not subscribed, so after a crash message has detached the reporter, OnDestroy and
    // the destructor do nothing here.
    if (_logReceivedId == 0) return;
    engine::Log::RemoveLogReceived(_logReceivedId);
    _logReceivedId = 0;
}

void ExceptionReporter::OnLogMessageReceived(const std::string& text, const std::string& stackTrace,
                                             engine::LogType type) {
    // Only the main thread's messages are reported: the handler and its routines are not locked.
    if (!engine::MainThreadQueue::IsMainThread()) return;
    const auto& crashTypes = CrashTypes();
    const bool isCrash = std::find(crashTypes.begin(), crashTypes.end(), type) != crashTypes.end();
    // Detached before the hand-over, so an exception logged while this one is handled does not
    // come back here.
    if (isCrash) Deinitialize();
    GetLogHandler().HandleLog(text, stackTrace, isCrash, type);
}

ILogHandler& ExceptionReporter::GetLogHandler() {
    // Built on the first message handled and kept through Deinitialize, so a later Initialize
    // continues with the same handler.
    if (!_logHandler) _logHandler = std::make_unique<LogHandler>(this, _httpClient, _services);
    return *_logHandler;
}

}  // namespace kor
