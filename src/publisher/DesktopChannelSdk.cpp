/*
 * Plays the channel's part on a desktop: calls come in as methods and the answers to login and
 * payment go out as messages on the bus. Both payment calls reduce to Pay, which checks that the
 * target is local and then starts PayRoutine; that routine posts the order over the game server's
 * HTTP client and reports the outcome. The runner that drives these routines is made at the first
 * accepted payment and then reused.
 */
#include "publisher/DesktopChannelSdk.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SystemClock.h"
#include "engine/net/HttpClient.h"
#include "publisher/MyGameSever.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/Settings.h"
#include "publisher/SDKManager.h"
#include "publisher/WelcomeView.h"

namespace kor {

void DesktopChannelSdk::Login() {
    _loggedIn = true;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(engine::SystemClock::UtcNow().time_since_epoch()).count();
    nlohmann::ordered_json result;
    result["username"] = engine::Settings::GetString(UserNameSetting, "desktop-player");
    // Whole seconds since the clock's epoch, sent as text, while RealNameType goes as a number.
    result["logintime"] = std::to_string(seconds);
    result["RealNameType"] = engine::Settings::GetDouble(RealNameTypeSetting, 0);
    result["sign"] = engine::Settings::GetString(SignSetting, "desktop");
    engine::MessageBus::Send(std::string(WelcomeView::ReceiverName), std::string(WelcomeView::LoginMethod),
                             result.dump());
}

void DesktopChannelSdk::SetRoleDate(const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
                                    const std::string& serverId, const std::string& serverName, const std::string& ext) {
    _roleData = {roleId, roleName, roleLevel, serverId, serverName, ext};
}

void DesktopChannelSdk::ShowPay(const std::string&, const std::string&, const std::string&, const std::string&,
                                const std::string&, const std::string& attach) {
    // Of all the arguments only attach is used: it carries the order number that the control API
    // marks as paid.
    Pay(attach);
}

void DesktopChannelSdk::ShowPay_Bazzar(const std::string&, const std::string&, const std::string&, const std::string&,
                                       const std::string&, const std::string&, const std::string& attach) {
    Pay(attach);
}

// The ":" or "/" after the host is part of the match, so a longer name that merely begins with
// localhost fails. A base address with no port still passes, because the path appended to it
// starts with "/". The match is case-sensitive and takes plain http only.
bool DesktopChannelSdk::IsLoopback(const std::string& url) {
    for (const char* prefix : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/",
                               "http://[::1]:", "http://[::1]/"})
        if (url.starts_with(prefix)) return true;
    return false;
}

void DesktopChannelSdk::Pay(const std::string& orderNo) {
    const MyGameSever& sever = MyGameSever::Instance();
    const std::string url = MyGameSever::RequestUrl(sever.severurl, PayControlPath);
    if (sever.BoundHttpClient() == nullptr || !IsLoopback(url)) {
        // No local payment service to stand in for: the payment does not happen.
        engine::Log::Warning("No local payment service: the payment is refused.");
        // This refusal has an empty text, unlike PayRoutine's answers, which name the order.
        engine::MessageBus::Send(std::string(SDKManager::ReceiverName), std::string(SDKManager::PaymentErrorMethod), "");
        return;
    }
    if (!_runner || _runner->Component() == nullptr) _runner = std::make_unique<RoutineRunner>("DesktopChannelSdk");
    _runner->StartCoroutine(PayRoutine(url, orderNo));
}

// The strings are taken by value because the routine outlives the call: Pay's own url is gone once
// the routine first waits.
engine::Routine DesktopChannelSdk::PayRoutine(std::string url, std::string orderNo) {
    ++_paymentsInFlight;
    nlohmann::json body;
    body["orderNo"] = orderNo;
    engine::HttpRequestPtr request = engine::HttpRequest::Post(url, body.dump(), "application/json");
    bool paid = false;
    // Fetched again rather than passed in from Pay; with no client bound, paid stays false and the
    // error message is sent.
    if (engine::HttpClient* client = MyGameSever::Instance().BoundHttpClient()) {
        client->Send(request);
        while (!request->IsDone()) co_yield engine::NextFrame();
        // Only the transfer and the HTTP status decide; the answer's body is not read.
        paid = !request->IsNetworkError() && !request->IsHttpError();
    }
    // Lowered before the message goes out, so a receiver that reads PaymentsInFlight no longer
    // counts this payment.
    --_paymentsInFlight;
    nlohmann::json answer;
    answer["orderNo"] = orderNo;
    engine::MessageBus::Send(std::string(SDKManager::ReceiverName),
                             std::string(paid ? SDKManager::PaymentSuccessMethod : SDKManager::PaymentErrorMethod),
                             answer.dump());
}

}  // namespace kor
