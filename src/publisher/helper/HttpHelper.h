// The helper library's client of the publisher's second server: plain GET queries under
// "/payquery?" for the payments the server confirmed and the game has not delivered, the login
// (which sets the library's clock), the version and exchange codes. Each request runs as a routine
// of its own; a failed one waits a frame and its (empty) answer matches nothing.
//
// A delivery the pay query lists ("query_res_send") grants nothing by itself: it is handed to the
// plugin receiver as a re-issued payment, which starts the order query at the publisher's game
// server, and only what that server lists as paid is granted. An exchange answer grants nothing.
// Values that reach the address (the payment numbers, the exchange code, the plugin's user id) are
// percent-encoded, so none can add fields to the query, and are never logged in full.
//
// Made only by SDKBaseConfig::init, which nothing in the game calls. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "foundation/routines/RoutineRunner.h"

namespace kor::SDKHelp {

class HttpHelper {
public:
    static constexpr std::int32_t versioncode = 1;
    // The second server's base address.
    static constexpr std::string_view UrlBaseSetting = "Publisher.SecondServerUrl";
    static constexpr std::string_view DefaultUrlBase = "http://127.0.0.1:18080";

    static std::string url_base();
    static std::string query_url() { return url_base() + "/payquery?noset="; }
    static std::string query_version_url() { return url_base() + "/payquery?update=query_version"; }
    static std::string query_exchangecode_url() { return url_base() + "/payquery?exchange="; }
    static std::string query_login_url() { return url_base() + "/payquery?login="; }

    // `httpClient` is not owned and must outlive the helper.
    explicit HttpHelper(engine::HttpClient* httpClient);
    ~HttpHelper();
    HttpHelper(const HttpHelper&) = delete;
    HttpHelper& operator=(const HttpHelper&) = delete;

    // `data`: the pending payment numbers joined by ",".
    void querypay(const std::string& data);
    void sendlogin();
    void queryversion();
    void sendexchangecode(const std::string& code);
    static void Log(std::string_view msg);

    // The answer handling (also what a request's routine calls with the answer text).
    static void OnPayAnswer(const std::string& answer);
    // False when the answer is not "success," followed by a timestamp.
    static bool OnLoginAnswer(const std::string& answer);
    static void OnVersionAnswer(const std::string& answer);
    static void OnExchangeAnswer(const std::string& answer);

    // Requests sent and not answered yet.
    int RequestsInFlight() const { return _inFlight; }

private:
    enum class Answer { Pay, Login, Version, Exchange };
    void Send(std::string url, Answer answer);
    engine::Routine Request(std::string url, Answer answer);

    engine::HttpClient* _httpClient;  // not owned
    std::unique_ptr<RoutineRunner> _runner;
    int _inFlight = 0;
};

}  // namespace kor::SDKHelp
