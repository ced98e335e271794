/*
 * Turns log messages into web reports. HandleLog drops unwanted types, blacklisted texts and
 * recent repeats, then builds a form request and starts WaitForSend as a coroutine on the host
 * component. The request is null when the address is refused, and the coroutine accepts that: it
 * skips the sending but still carries out the crash steps. The cooldown map is the only state that
 * changes between messages.
 */
#include "foundation/application/LogHandler.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/net/HttpForm.h"
#include "engine/core/Time.h"
#include "foundation/application/KorApp.h"
#include "foundation/storage/KorGameVersion.h"

namespace kor {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// 127.0.0.0/8 in dotted decimal.
bool IsLoopbackIPv4(std::string_view host) {
    int parts = 0;
    int first = -1;
    while (true) {
        std::size_t dot = host.find('.');
        std::string_view part = host.substr(0, dot);
        int value = -1;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number must use up the whole part, so "1a", an empty part and "256" all fail.
        if (part.empty() || error != std::errc{} || end != part.data() + part.size() || value < 0 || value > 255) {
            return false;
        }
        if (parts == 0) first = value;
        ++parts;
        if (dot == std::string_view::npos) break;
        host.remove_prefix(dot + 1);
    }
    return parts == 4 && first == 127;
}

// Android compilers define __linux__ too, so Android has to be tested first.
const char* PlatformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Unknown";
#endif
}

}  // namespace

const std::vector<engine::LogType>& LogHandler::ReportTypes() {
    static const std::vector<engine::LogType> types{engine::LogType::Assert, engine::LogType::Error,
                                                    engine::LogType::Exception};
    return types;
}

const std::vector<std::string>& LogHandler::Blacklist() {
    static const std::vector<std::string> blacklist{"[EGL]"};
    return blacklist;
}

std::string LogHandler::ErrorUrl() const {
    // An empty address has no "://", so IsAllowedReportUrl refuses it and no request is built.
    if (!_services.ReportDomain) return {};
    return _services.ReportDomain() + "error.php";
}

// Accepts https for every host, and http only when the host part, cut out below, is a loopback
// name or address.
bool LogHandler::IsAllowedReportUrl(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme == "https") return true;
    if (scheme != "http") return false;

    std::string_view authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // What stands before the last @ is user information, not the host; without this cut a loopback
    // name placed there would be taken for the destination.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host;
    // A bracketed IPv6 host contains colons itself, so it must be handled before the port is cut
    // off at the first colon.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(1, close - 1);
        return host == "::1";
    }
    host = authority.substr(0, authority.find(':'));
    return Lower(host) == "localhost" || IsLoopbackIPv4(host);
}

LogHandler::LogHandler(engine::Component* routineHost, engine::HttpClient* httpClient, ErrorReportServices services)
    : _routineHost(routineHost), _httpClient(httpClient), _services(std::move(services)) {}

void LogHandler::HandleLog(const std::string& text, const std::string& stackTrace, bool isCrash,
                           engine::LogType type) {
    const auto& reportTypes = ReportTypes();
    if (std::find(reportTypes.begin(), reportTypes.end(), type) == reportTypes.end()) return;
    // A crash skips the blacklist, since returning here would also skip the quit.
    if (!isCrash) {
        for (const std::string& entry : Blacklist()) {
            if (text.find(entry) != std::string::npos) return;
        }
    }

    // Only an exception brings the stack of its throw; for the others the stack of the logging call
    // is what tells two reports of the same text apart.
    const std::string stack = type == engine::LogType::Exception ? stackTrace : engine::Log::CurrentStackTrace();
    std::string report = text + "\n" + stack;

    const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    // A report last sent at 10.0 is suppressed up to and including 11.0 and goes out again after
    // that. A suppressed repeat does not renew the stored time, so a steadily repeated error is
    // still reported about once a second.
    if (auto found = _logCooldowns.find(report);
        found != _logCooldowns.end() && !(now > found->second + LogCooldownSeconds)) {
        return;
    }
    // The threshold is no hard limit: entries still cooling down stay, so a burst of distinct
    // messages can push the map past it.
    if (_logCooldowns.size() >= LogCooldownPruneThreshold) {
        // Entries whose cooldown is over suppress nothing any more; without this every distinct
        // message of a long session stays in memory.
        std::erase_if(_logCooldowns, [now](const auto& entry) { return now > entry.second + LogCooldownSeconds; });
    }
    // Stored before the outcome is known, so refused and failed reports start a cooldown as well.
    _logCooldowns[report] = now;

    engine::HttpRequestPtr request = GetReportRequest(report, isCrash, type);
    // Started even with a null request, because the crash notice and the quit happen inside the
    // routine.
    if (_routineHost) _routineHost->StartCoroutine(WaitForSend(std::move(request), isCrash));
}

engine::HttpRequestPtr LogHandler::GetReportRequest(const std::string& log, bool isCrash,
                                                    engine::LogType type) const {
    const std::string url = ErrorUrl();
    if (!IsAllowedReportUrl(url)) {
        // Logged as a warning, a type ReportTypes leaves out, so this message can't become a
        // report itself and loop.
        engine::Log::Warning("Error reports are sent only over https or to a loopback address; not sending to " + url);
        return nullptr;
    }
    engine::HttpForm form;
    form.AddField(std::string(ReportField), log);
    form.AddField(std::string(TypeField), engine::ToString(type));
    form.AddField(std::string(CrashField), isCrash ? "true" : "false");
    form.AddField(std::string(VersionField), KorGameVersion::GetCurrentVersion().ToString());
    form.AddField(std::string(PlatformField), PlatformName());
    return engine::HttpRequest::Post(url, std::move(form));
}

engine::Routine LogHandler::WaitForSend(engine::HttpRequestPtr request, bool notifyAndExit) {
    if (request && _httpClient) {
        _httpClient->Send(request);
        if (notifyAndExit) {
            // A crash must not hang on a server that does not answer.
            const double deadline = engine::Time::RealtimeSinceStartup() + CrashReportTimeoutSeconds;
            // The wait is built before the yield: no temporaries live across the suspension.
            const engine::HttpRequest* pending = request.get();  // kept alive by `request` meanwhile
            engine::Yield wait = engine::WaitUntil(
                [pending, deadline] { return pending->IsDone() || engine::Time::RealtimeSinceStartup() >= deadline; });
            co_yield std::move(wait);
            // Reached without an answer only when the deadline ended the wait.
            if (!request->IsDone()) request->Abort();
        } else {
            engine::Yield wait = engine::WaitFor(engine::AsyncOperationPtr(request));
            co_yield std::move(wait);
        }
    }
    request.reset();

    if (notifyAndExit) {
        if (_services.NotifyCrash) {
            try {
                _services.NotifyCrash();
            } catch (...) {
                // The quit matters more than the notice.
            }
        }
        KorApp::ForceQuit();
    }
}

}  // namespace kor
