#include "publisher/MyGameSever.h"

#include <charconv>
#include <climits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/net/HttpRequest.h"
#include "engine/core/Log.h"
#include "foundation/application/LogHandler.h"
#include "foundation/storage/StorageController.h"

namespace kor {
namespace {

constexpr std::string_view UploadSucceeded = "上传存档成功";
constexpr std::string_view TokenKey = "token";
constexpr std::string_view TokenMask = "***";

// An unset field is sent as JSON null.
nlohmann::ordered_json TextOrNull(const std::string& text) {
    return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}

// The answer's code: an integer, or the decimal text of one.
std::optional<int> ReadCode(const nlohmann::json& answer) {
    const auto found = answer.find("code");
    if (found == answer.end()) return std::nullopt;
    if (found->is_number_integer()) {
        const auto value = found->get<long long>();
        if (value < INT_MIN || value > INT_MAX) return std::nullopt;
        return static_cast<int>(value);
    }
    if (!found->is_string()) return std::nullopt;
    const std::string& text = found->get_ref<const std::string&>();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "msg" as text: a missing or null one is empty, any other value its JSON text.
std::string ReadText(const nlohmann::json& answer, std::string_view key) {
    const auto found = answer.find(key);
    if (found == answer.end() || found->is_null()) return {};
    if (found->is_string()) return found->get<std::string>();
    return found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void SkipSpaces(std::string_view text, std::size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
}

}  // namespace

void MyGameSever::Bind(engine::HttpClient* httpClient) {
    _httpClient = httpClient;
    _warnedUnbound = false;
}

bool MyGameSever::CanSend() {
    if (_httpClient != nullptr) return true;
    if (!_warnedUnbound) {
        _warnedUnbound = true;
        engine::Log::Warning("The publisher's server client has no HTTP client yet: nothing is saved or uploaded");
    }
    return false;
}

void MyGameSever::ShangChuanCunDang() {
    if (!_runner || _runner->Component() == nullptr) {
        // The engine destroyed the runner's object, and with it any routine that was to save.
        _runner = std::make_unique<RoutineRunner>(std::string(RunnerName));
        _saveDue = false;
    }
    if (_saveDue) return;
    _saveDue = true;
    _runner->StartCoroutine(SaveAtEndOfFrame());
}

namespace {

// Clears the mark of a due save on every way out of its routine, also when the routine is destroyed
// unfinished with its runner: a mark left behind would swallow every later request.
class DueMark {
public:
    explicit DueMark(bool& due) : _due(due) {}
    DueMark(const DueMark&) = delete;
    DueMark& operator=(const DueMark&) = delete;
    ~DueMark() { _due = false; }

private:
    bool& _due;
};

}  // namespace

engine::Routine MyGameSever::SaveAtEndOfFrame() {
    DueMark mark(_saveDue);
    co_yield engine::WaitForEndOfFrame();
    _saveDue = false;
    if (!CanSend()) {
        // The player's progress reaches the disk whether or not it can be uploaded.
        StorageController::Save();
        co_return;
    }
    if (_uploadInFlight) {
        // The follow-up saves later, so it writes and sends whatever state the game has by then.
        _uploadPending = true;
        co_return;
    }
    StartCoalescedUpload();
}

void MyGameSever::StartCoalescedUpload() {
    _uploadInFlight = true;
    _uploadPending = false;
    StorageController::Save();
    back_num[UploadRequest] = [](int) {};
    StartSendPost(RequestUrl(severurl, UploadPath), UploadBody(), UploadRequest,
                  Callback<void()>::Bind(this, &MyGameSever::OnCoalescedUploadEnded));
}

void MyGameSever::SaveAndUploadNow() {
    _uploadPending = false;
    // Saved also without a server client: the game is released right after.
    StorageController::Save();
    if (CanSend()) UpLoadFile([](int) {});
}

void MyGameSever::OnCoalescedUploadEnded() {
    _uploadInFlight = false;
    if (_uploadPending && CanSend()) StartCoalescedUpload();
}

std::string MyGameSever::RequestUrl(std::string_view base, std::string_view path) {
    // A base written with a final "/" must not give "//Home/...".
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return std::string(base) + std::string(path);
}

void MyGameSever::UpLoadFile(ResultCallback callback) {
    if (!CanSend()) return;
    back_num[UploadRequest] = std::move(callback);
    StartSendPost(RequestUrl(severurl, UploadPath), UploadBody(), UploadRequest);
}

std::string MyGameSever::UploadBody() const {
    nlohmann::ordered_json body;
    body["userId"] = TextOrNull(UserID);
    body["file"] = StorageController::StorageToString(StorageController::CloudStorageRoot());
    body["token"] = TextOrNull(Token);
    body["Lang"] = TextOrNull(Lang);
    return body.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void MyGameSever::DebugLogError(std::string_view text) const {
    if (log) engine::Log::Error(text);
}

void MyGameSever::StartSendPost(std::string url, std::string body, int n, Callback<void()> ended) {
    if (!_runner || _runner->Component() == nullptr) _runner = std::make_unique<RoutineRunner>(std::string(RunnerName));
    _runner->StartCoroutine(SendPost(std::move(url), std::move(body), n, std::move(ended)));
}

namespace {

// Runs the request's end callback on every way out of the send routine. A routine destroyed before
// it ended (its runner went with the application) only clears the in-flight mark: nothing may start
// while the engine tears down.
class RequestEnd {
public:
    RequestEnd(Callback<void()> ended, bool& inFlight) : _ended(std::move(ended)), _inFlight(inFlight) {}
    RequestEnd(const RequestEnd&) = delete;
    RequestEnd& operator=(const RequestEnd&) = delete;
    ~RequestEnd() {
        if (_ended && !_ran) _inFlight = false;
    }
    void Run() {
        _ran = true;
        if (_ended) _ended();
    }

private:
    Callback<void()> _ended;
    bool& _inFlight;
    bool _ran = false;
};

}  // namespace

engine::Routine MyGameSever::SendPost(std::string url, std::string body, int n, Callback<void()> ended) {
    RequestEnd end(std::move(ended), _uploadInFlight);
    // Every request carries the login token or the channel's login signature: never in the clear
    // across a network.
    if (!LogHandler::IsAllowedReportUrl(url)) {
        engine::Log::Error("The publisher's server is reached only over https or on loopback; not sending to " + url);
        end.Run();
        co_return;
    }
    engine::HttpClient* const client = _httpClient;
    if (client == nullptr) {
        end.Run();
        co_return;
    }
    engine::HttpRequestPtr request = engine::HttpRequest::Post(url, std::move(body), std::string(ContentType));
    request->SetRequestHeader(ClearanceHeader, std::string(ClearanceValue));
    client->Send(request);
    engine::Yield wait = engine::WaitFor(engine::AsyncOperationPtr(request));
    co_yield std::move(wait);

    if (request->IsNetworkError() || request->IsHttpError()) {
        // Logged whatever the debug-log switch says: the caller hears nothing of it.
        engine::Log::Error("地址和报错信息:" + url + request->Error() + "\n" + MaskToken(request->Text()));
        end.Run();
        co_return;
    }
    DebugLogError("url:" + url + "返回值：" + MaskToken(request->Text()));
    HandleAnswer(n, request->Text());
    end.Run();
}

void MyGameSever::HandleAnswer(int n, const std::string& answer) {
    // A malformed answer ends the request like a failed one: logged, no callback. Letting it escape
    // as an exception would count as a crash and quit the game.
    const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    const std::optional<int> code = parsed.is_object() ? ReadCode(parsed) : std::nullopt;
    if (!code) {
        engine::Log::Error("The publisher's server answered without a code: " + MaskToken(answer));
        return;
    }
    if (n == UploadRequest) {
        if (*code == CodeSuccess) {
            DebugLogError(UploadSucceeded);
            // A copy: the callback may start another upload, which replaces the slot.
            const ResultCallback callback = back_num[UploadRequest];
            if (callback) callback(CodeSuccess);
            return;
        }
        errorMsg = ReadText(parsed, "msg");
        DebugLogError(errorMsg);
    }
}

std::string MyGameSever::MaskToken(std::string_view answer) {
    // The token appears as a JSON member, or escaped inside a text that holds a JSON object.
    std::string masked;
    masked.reserve(answer.size());
    std::size_t copied = 0;
    for (std::size_t at = answer.find(TokenKey); at != std::string_view::npos; at = answer.find(TokenKey, at)) {
        const std::size_t end = at + TokenKey.size();
        const bool escaped = at > 1 && answer[at - 1] == '"' && answer[at - 2] == '\\';
        const std::string_view quote = escaped ? "\\\"" : "\"";
        const bool quotedKey = at >= quote.size() && answer.substr(at - quote.size(), quote.size()) == quote &&
                               answer.substr(end, quote.size()) == quote;
        if (!quotedKey) {
            at = end;
            continue;
        }
        std::size_t value = end + quote.size();
        SkipSpaces(answer, value);
        if (value >= answer.size() || answer[value] != ':') {
            at = value;
            continue;
        }
        ++value;
        SkipSpaces(answer, value);
        std::size_t valueEnd = std::string_view::npos;
        if (answer.substr(value, quote.size()) == quote) {
            value += quote.size();
            // The closing quote: for a plain member the first one not escaped; inside an escaped text
            // the next escaped quote.
            for (std::size_t scan = value; scan < answer.size(); ++scan) {
                if (escaped) {
                    if (answer.substr(scan, quote.size()) == quote) {
                        valueEnd = scan;
                        break;
                    }
                } else if (answer[scan] == '\\') {
                    ++scan;
                } else if (answer[scan] == '"') {
                    valueEnd = scan;
                    break;
                }
            }
        } else {
            // A bare value (number, literal): up to the next separator.
            valueEnd = answer.find_first_of(",}] \t\r\n", value);
        }
        if (valueEnd == std::string_view::npos) valueEnd = answer.size();
        masked.append(answer.substr(copied, value - copied));
        masked.append(TokenMask);
        copied = valueEnd;
        at = valueEnd;
    }
    masked.append(answer.substr(copied));
    return masked;
}

}  // namespace kor
