// Filters, throttles and sends the error reports: every error, failed assertion and exception of the
// game goes to the maker's web service ("error.php") as a form POST. An exception is a crash: once
// its report is sent (or after at most CrashReportTimeoutSeconds of real time) a crash notice is
// scheduled and the application quits.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "foundation/application/ILogHandler.h"

namespace kor {

// What the error reports need of the services above the foundation (the maker's web service, the
// analytics facade, the notifications, the translations): the composition root supplies them.
struct ErrorReportServices {
    // The maker's web service address ("http://127.0.0.1:18080/v2/kor5/"); reports go to it followed by
    // "error.php". Without it no report is sent.
    std::function<std::string()> ReportDomain;
    // After a crash report: logs the crash's analytics event and schedules the translated crash
    // notice. May be empty (nothing is logged or scheduled; the application still quits).
    std::function<void()> NotifyCrash;
};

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
    // The report domain followed by "error.php"; empty without a report domain.
    std::string ErrorUrl() const;
    // Reports leave the device only over https, or to a loopback address (the development server).
    static bool IsAllowedReportUrl(std::string_view url);

    // Both non-owning: the component the report routines run on, and the client that sends them;
    // each must outlive the handler.
    LogHandler(engine::Component* routineHost, engine::HttpClient* httpClient, ErrorReportServices services);

    void HandleLog(const std::string& text, const std::string& stackTrace, bool isCrash,
                   engine::LogType type) override;

    // A POST of the report form to ErrorUrl; none when that address is not allowed.
    engine::HttpRequestPtr GetReportRequest(const std::string& log, bool isCrash, engine::LogType type) const;

    // Sends one report and waits for it to complete, whatever the outcome (at most
    // CrashReportTimeoutSeconds of real time when notifyAndExit); then, when notifyAndExit, logs the
    // crash (the services' NotifyCrash) and quits.
    engine::Routine WaitForSend(engine::HttpRequestPtr request, bool notifyAndExit);

    // How many report texts the cooldown remembers (bounded by the pruning above).
    std::size_t RememberedReportCount() const { return _logCooldowns.size(); }

private:
    engine::Component* _routineHost;
    engine::HttpClient* _httpClient;
    ErrorReportServices _services;
    // Real time since start-up at which each report text was last sent.
    std::unordered_map<std::string, float> _logCooldowns;
};

}  // namespace kor
