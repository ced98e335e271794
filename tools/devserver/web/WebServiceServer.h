// The maker's web service on loopback: "userprops.php" answers scripted user properties (key=value
// lines, from a file or the control API), "api.php" answers the redeem-code and newsletter actions,
// "error.php" takes error reports. Every received form is kept with its fields in the order they
// came, so tests can check the order and the number format of what the game sent. Faults per path
// (WebServiceFault) shape or delay answers.
//
// Control API (loopback callers only), registered before the publisher's:
//   POST /_control/userprops {"text"} replaces the answer; {"key", "value"} sets one line;
//   POST /_control/userprops-remove {"key"} removes one line;
//   POST /_control/sale {"type", "seconds"} announces a sale ("saletype" and "saleseconds" lines);
//   an empty or missing type takes both lines away;
//   GET  /_control/web-forms[?path=userprops.php] the received forms: [{"path", "fields": [[name, value]...]}];
//   POST /_control/web-inject {"path", "fault", "count", "seconds"}; POST /_control/web-clear {"path"};
//   POST /_control/redeem {"code", "answer"} scripts the answer of one code;
//   POST /_control/redeem-ready {"ready": 0|1} (0: every code answers "DB_IP == empty").
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/web/WebServiceFault.h"

namespace kor::devserver {

class LocalHttpHost;

class WebServiceServer {
public:
    // The paths it serves, under "/v2/kor5/".
    static constexpr std::string_view UserPropsPath = "/v2/kor5/userprops.php";
    static constexpr std::string_view ApiPath = "/v2/kor5/api.php";
    static constexpr std::string_view ErrorPath = "/v2/kor5/error.php";
    static constexpr int DefaultDelaySeconds = 8;

    struct ReceivedForm {
        std::string path;  // "userprops.php", "api.php", "error.php"
        std::vector<std::pair<std::string, std::string>> fields;
    };

    explicit WebServiceServer(std::string userProperties = {}, bool log = false);
    ~WebServiceServer();
    WebServiceServer(const WebServiceServer&) = delete;
    WebServiceServer& operator=(const WebServiceServer&) = delete;

    void Register(httplib::Server& server);
    // In-process use: serves on loopback on a host of its own; returns the port (-1 on failure).
    int Start(int port = 0);
    void Stop();
    // "http://127.0.0.1:port/" (the game's "WebService.Host").
    std::string Url() const;
    // Lets every delayed answer go and delays no more (before the HTTP server stops).
    void Shutdown();

    // The answer's lines, in the order they were set.
    void SetUserProperties(std::string text);
    void SetUserProperty(const std::string& key, const std::string& value);
    void RemoveUserProperty(const std::string& key);
    // The two lines that announce a sale of `type` ("cash", "gold", "cash,gold") for `seconds`, as
    // the server sends them for as long as the sale is configured there; an empty type removes them.
    void AnnounceSale(const std::string& type, const std::string& seconds);
    std::string UserProperties() const;

    // `path` as in ReceivedForm ("userprops.php"); count 0: every request until cleared.
    void Inject(std::string_view path, WebServiceFault fault, int count = 0, int delaySeconds = DefaultDelaySeconds);
    void ClearFaults(std::string_view path = {});
    void SetRedeemAnswer(const std::string& code, const std::string& answer);
    void SetRedeemReady(bool ready);
    // What "register" answers from now on, word for word; none: "SUCCESS" for an address of the form
    // name@host, else "INVALID_EMAIL".
    void SetRegisterAnswer(std::optional<std::string> answer);

    std::vector<ReceivedForm> Forms(std::string_view path = {}) const;
    void ClearForms();

    // "a=1&b=%20" -> its fields in order, '+' and percent escapes decoded.
    static std::vector<std::pair<std::string, std::string>> ParseForm(std::string_view body);
    // The answer text shaped by a fault that shapes (the others leave it as it is).
    static std::string Shape(std::string text, WebServiceFault fault);

private:
    struct Injected {
        WebServiceFault fault;
        int remaining;  // 0: until cleared
        int delaySeconds;
    };

    void Serve(std::string_view path, const httplib::Request& request, httplib::Response& response);
    void ServeControl(std::string_view operation, const httplib::Request& request, httplib::Response& response);
    std::string AnswerApi(const std::vector<std::pair<std::string, std::string>>& fields);

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _shutDown = false;
    bool _log;
    std::vector<std::string> _lines;  // the answer's lines as scripted, in order
    std::map<std::string, Injected, std::less<>> _faults;
    std::map<std::string, std::string> _redeemAnswers;
    bool _redeemReady = true;
    std::optional<std::string> _registerAnswer;
    std::vector<ReceivedForm> _forms;
    std::unique_ptr<LocalHttpHost> _host;
};

}  // namespace kor::devserver
