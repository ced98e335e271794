// Filters, throttles and sends the error reports: every error, failed assertion and exception of the
// game goes to the maker's web service ("error.php") as a form POST. An exception is a crash: once
// its report is sent (or after at most CrashReportTimeoutSeconds of real time) a crash notice is
// scheduled and the application quits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/HttpClient.h"
#include "engine/core/HttpRequest.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "foundation/ILogHandler.h"

namespace kor {

class LogHandler final : public ILogHandler {
public:
    static constexpr float LogCooldownSeconds = 1.0f;
    // The crash path goes on to notify and quit after this long without an answer.
    static constexpr float CrashReportTimeoutSeconds = 5.0f;
    // Past this many remembered report texts, the ones whose cooldown is over are forgotten.
    static constexpr std::size_t LogCooldownPruneThreshold = 256;

    // The form fields of a report.
    static constexpr std::string_view ReportField = "log";
    static constexpr std::string_view TypeField = "type";
    static constexpr std::string_view CrashField = "crash";
    static constexpr std::string_view VersionField = "version";
    static constexpr std::string_view PlatformField = "platform";

    // Assertion, error, exception.
    static const std::vector<engine::LogType>& ReportTypes();
    // Texts whose messages are not reported unless they crash: "[EGL]".
    static const std::vector<std::string>& Blacklist();
    // WebService::Domain followed by "error.php".
    static std::string ErrorUrl();
    // Reports leave the device only over https, or to a loopback address (the development server).
    static bool IsAllowedReportUrl(std::string_view url);

    // Both non-owning: the component the report routines run on, and the client that sends them;
    // each must outlive the handler.
    LogHandler(engine::Component* routineHost, engine::HttpClient* httpClient);

    void HandleLog(const std::string& text, const std::string& stackTrace, bool isCrash,
                   engine::LogType type) override;

    // A POST of the report form to ErrorUrl; none when that address is not allowed.
    engine::HttpRequestPtr GetReportRequest(const std::string& log, bool isCrash, engine::LogType type) const;

    // Sends one report and waits for it to complete, whatever the outcome (at most
    // CrashReportTimeoutSeconds of real time when notifyAndExit); then, when notifyAndExit, logs the
    // analytics event, schedules the crash notice and quits.
    engine::Routine WaitForSend(engine::HttpRequestPtr request, bool notifyAndExit);

    // How many report texts the cooldown remembers (bounded by the pruning above).
    std::size_t RememberedReportCount() const { return _logCooldowns.size(); }

private:
    engine::Component* _routineHost;
    engine::HttpClient* _httpClient;
    // Real time since start-up at which each report text was last sent.
    std::unordered_map<std::string, float> _logCooldowns;
};

}  // namespace kor
