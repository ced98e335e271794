// The scene component of the first scene that listens to the engine's log and hands each message
// to the log handler, which reports errors, assertions and exceptions to the maker's web service.
// It survives scene changes; after the first exception it stops listening, so that crash report is
// the last one the process sends.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/HttpClient.h"
#include "engine/core/Log.h"
#include "foundation/application/ILogHandler.h"
#include "foundation/application/LogHandler.h"

namespace kor {

class ExceptionReporter final : public engine::Component {
public:
    // Exception.
    static const std::vector<engine::LogType>& CrashTypes();
    // Preference keys of the web service's user id and friend code, kept for later error reports.
    static constexpr std::string_view UserIdPreferenceKey = "UserId";
    static constexpr std::string_view UserKeyPreferenceKey = "UserKey";

    // Keeps the web service's user id (decimal text) and user key (none: empty) in the preferences,
    // where an error report of this or a later run finds them.
    static void SetDorvanUserId(std::string_view userId, std::string_view userKey);

    // The client is not owned and must outlive the reporter; the services come from the composition
    // root (StartupScenes::ErrorReportServices).
    ExceptionReporter(engine::HttpClient* httpClient, ErrorReportServices services);
    ~ExceptionReporter() override;

    // Attaches to the engine's log; calling it again leaves one attachment.
    void Initialize();
    void Deinitialize();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLogMessageReceived(const std::string& text, const std::string& stackTrace, engine::LogType type);
    ILogHandler& GetLogHandler();

    engine::HttpClient* _httpClient;
    ErrorReportServices _services;
    std::unique_ptr<ILogHandler> _logHandler;
    int _logReceivedId = 0;
};

}  // namespace kor
