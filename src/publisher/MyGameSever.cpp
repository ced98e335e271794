#include "publisher/MyGameSever.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/LogRedaction.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/crypto/Aes128Ecb.h"
#include "engine/net/HttpRequest.h"
#include "foundation/application/LogHandler.h"
#include "foundation/storage/NativeGameVersion.h"
#include "foundation/storage/StorageController.h"
#include "foundation/storage/StorageValue.h"
#include "foundation/storage/StorageWriter.h"
#include "foundation/values/Base64.h"
#include "publisher/PublisherAnalytics.h"

namespace kor {
namespace {

using Json = nlohmann::json;

// An unset field is sent as JSON null.
nlohmann::ordered_json TextOrNull(const std::string& text) {
    return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}

// An integer, or the decimal text of one.
std::optional<int> ReadInt(const Json& value) {
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        if (number < INT_MIN || number > INT_MAX) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number) || number < INT_MIN || number > INT_MAX) return std::nullopt;
        return static_cast<int>(number);
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::optional<int> ReadCode(const Json& answer) {
    const auto found = answer.find("code");
    if (found == answer.end()) return std::nullopt;
    return ReadInt(*found);
}

// A member as text: a missing or null one is empty, a text itself, any other value its JSON text.
std::string ReadText(const Json& object, std::string_view key) {
    if (!object.is_object()) return {};
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    if (found->is_string()) return found->get<std::string>();
    return found->dump(-1, ' ', false, Json::error_handler_t::replace);
}

// "data" as JSON: an object or array, or a text that holds one; null otherwise.
Json ReadData(const Json& answer) {
    const auto found = answer.find("data");
    if (found == answer.end()) return nullptr;
    if (found->is_string()) {
        Json parsed = Json::parse(found->get_ref<const std::string&>(), nullptr, false);
        return parsed.is_discarded() ? Json(nullptr) : parsed;
    }
    return *found;
}

// One query pair per key, joined by "&"; values are inserted unchanged, as the server expects.
void Append(std::string& query, std::string_view key, std::string_view value) {
    if (!query.empty()) query.push_back('&');
    query.append(key);
    query.push_back('=');
    query.append(value);
}

// Clears the due mark on every way out of its routine, also when it is destroyed unfinished.
class DueMark {
public:
    explicit DueMark(bool& due) : _due(due) {}
    DueMark(const DueMark&) = delete;
    DueMark& operator=(const DueMark&) = delete;
    ~DueMark() { _due = false; }

private:
    bool& _due;
};

// Tells the coalesced uploader that its request ended, on every way out of the send routine. A
// routine destroyed before it ended (its runner went with the application) only clears the in-flight
// mark: nothing may start while the engine tears down.
class RequestEnd {
public:
    RequestEnd(Callback<void(bool)> ended, bool& inFlight) : _ended(std::move(ended)), _inFlight(inFlight) {}
    RequestEnd(const RequestEnd&) = delete;
    RequestEnd& operator=(const RequestEnd&) = delete;
    ~RequestEnd() {
        if (_ended && !_ran) _inFlight = false;
    }
    void Run(bool succeeded) {
        _ran = true;
        if (_ended) _ended(succeeded);
    }

private:
    Callback<void(bool)> _ended;
    bool& _inFlight;
    bool _ran = false;
};

// Counts a send routine while it runs, on every way out.
class InFlightCount {
public:
    explicit InFlightCount(int& count) : _count(count) {}
    InFlightCount(const InFlightCount&) = delete;
    InFlightCount& operator=(const InFlightCount&) = delete;
    ~InFlightCount() { --_count; }

private:
    int& _count;
};

}  // namespace

MyGameSever::MyGameSever() {
    // The main-thread queue's state is made first so that it outlives this singleton: the upload
    // worker, joined when the singleton goes at exit, may still post a finished body to it.
    engine::MainThreadQueue::PendingCount();
    Reset();
}

void MyGameSever::Reset() {
    severurl = engine::Settings::GetString(SeverUrlSetting);
    log = engine::Settings::GetBool(DebugLogSetting, false);
    ChannelID = engine::Settings::GetString(ChannelIdSetting);
    _decryptKey = engine::Settings::GetString(DecryptKeySetting);
    _timeoutSeconds = std::max(1.0, engine::Settings::GetDouble(TimeoutSetting, DefaultTimeoutSeconds));
    errorMsg.clear();
    UserName.clear();
    LoginTime.clear();
    RealNameType = 0;
    Sign.clear();
    UserID.clear();
    Token.clear();
    Recharge = 0;
    DownUrl.clear();
    orderNo.clear();
    payOrders.clear();
    CunDang.clear();
    RandonUserName.clear();
    RandomUserPass.clear();
    _runner.reset();
    ++_resets;
    _bodiesInMaking = 0;
    _requestsInFlight = 0;
    _uploadInFlight = false;
    _uploadPending = false;
    _saveDue = false;
    _failureStreak = 0;
    _retryAt = -1;
}

void MyGameSever::SetLanguageOfCulture(std::string_view cultureIdentifier) {
    if (cultureIdentifier == "Farsi") {
        Lang = FarsiLang;
    } else if (cultureIdentifier == "English") {
        Lang = EnglishLang;
    } else if (cultureIdentifier == "Chinese_Simplified") {
        Lang = ChineseLang;
    }
}

std::string_view MyGameSever::PathOf(int request) {
    switch (request) {
        case RegisterRequest: return RegisterPath;
        case LoginRequest: return LoginPath;
        case CreateOrderRequest: return CreateOrderPath;
        case SelectOrderRequest: return SelectOrderPath;
        case GetRewardsRequest: return GetRewardsPath;
        case UploadRequest: return UploadPath;
        case DownloadRequest: return DownloadPath;
        case AccountRequest: return AccountPath;
        default: return {};
    }
}

void MyGameSever::Bind(engine::HttpClient* httpClient) {
    _httpClient = httpClient;
    _warnedUnbound = false;
}

bool MyGameSever::CanSend() {
    if (_httpClient != nullptr) return true;
    if (!_warnedUnbound) {
        _warnedUnbound = true;
        engine::Log::Warning("The publisher's server client has no HTTP client yet: nothing is sent");
    }
    return false;
}

RoutineRunner& MyGameSever::Runner() {
    if (!_runner || _runner->Component() == nullptr) {
        // The engine destroyed the runner's object, and with it any routine that was to save.
        _runner = std::make_unique<RoutineRunner>(std::string(RunnerName));
        _saveDue = false;
    }
    return *_runner;
}

bool MyGameSever::IsSecureAddress(const std::string& url) {
    if (LogHandler::IsAllowedReportUrl(url)) return true;
    engine::Log::Error("The publisher's server is reached only over https or on loopback; not sending to " + url);
    return false;
}

std::string MyGameSever::RequestUrl(std::string_view base, std::string_view path) {
    // A base written with a final "/" must not give "//Home/...".
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return std::string(base) + std::string(path);
}

std::string MyGameSever::Encrypt_string(std::string_view text) const {
    const std::optional<std::string> cipher = engine::Aes128Ecb::Encrypt(_decryptKey, text);
    if (!cipher) {
        engine::Log::Error("The publisher's request key (setting " + std::string(DecryptKeySetting) +
                           ") is not 16 bytes long: nothing is sent");
        return {};
    }
    return Base64::Encode(*cipher);
}

std::string MyGameSever::Decrypt_string(std::string_view text) const {
    std::vector<uint8_t> bytes;
    if (!Base64::TryDecode(text, bytes)) return {};
    const std::optional<std::string> plain =
        engine::Aes128Ecb::Decrypt(_decryptKey, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return plain.value_or(std::string());
}

void MyGameSever::DebugLogError(std::string_view text) const {
    if (log) engine::Log::Error(text);
}

std::string MyGameSever::ChannelQuery(bool withVersion) const {
    std::string query;
    Append(query, "channelId", ChannelID);
    Append(query, "channelUserName", UserName);
    Append(query, "channelLoginTime", LoginTime);
    Append(query, "channelRealNameType", std::to_string(RealNameType));
    Append(query, "channelSign", Sign);
    if (withVersion) Append(query, "version", NativeGameVersion::Version);
    Append(query, "Lang", Lang);
    return query;
}

void MyGameSever::UserRegister(std::string_view userName, std::string_view userPass, ResultCallback done,
                               FailureCallback failed) {
    std::string query;
    Append(query, "userName", userName);
    Append(query, "userPass", userPass);
    query += "&" + ChannelQuery(true);
    SendEncrypted(RegisterRequest, std::move(query), std::move(done), std::move(failed));
}

void MyGameSever::UserLogin(ResultCallback done, FailureCallback failed) {
    SendEncrypted(LoginRequest, ChannelQuery(true), std::move(done), std::move(failed));
}

void MyGameSever::CreateOrder(std::string_view goodsCode, ResultCallback done, FailureCallback failed) {
    std::string query;
    Append(query, "userId", UserID);
    Append(query, "goodsCode", goodsCode);
    Append(query, "channelId", ChannelID);
    Append(query, "token", Token);
    Append(query, "Lang", Lang);
    SendEncrypted(CreateOrderRequest, std::move(query), std::move(done), std::move(failed));
}

void MyGameSever::SelectOrder(ResultCallback done, FailureCallback failed) {
    std::string query;
    Append(query, "userId", UserID);
    Append(query, "token", Token);
    Append(query, "Lang", Lang);
    SendEncrypted(SelectOrderRequest, std::move(query), std::move(done), std::move(failed));
}

void MyGameSever::GetRewards(std::string_view orderId, ResultCallback done, FailureCallback failed) {
    std::string query;
    Append(query, "userId", UserID);
    Append(query, "orderId", orderId);
    Append(query, "token", Token);
    Append(query, "Lang", Lang);
    SendEncrypted(GetRewardsRequest, std::move(query), std::move(done), std::move(failed));
}

void MyGameSever::DownFile(ResultCallback done, FailureCallback failed) {
    std::string query;
    Append(query, "userId", UserID);
    Append(query, "token", Token);
    Append(query, "Lang", Lang);
    SendEncrypted(DownloadRequest, std::move(query), std::move(done), std::move(failed));
}

void MyGameSever::GetAccount(ResultCallback done, FailureCallback failed) {
    std::string query = ChannelQuery(false);
    SendEncrypted(AccountRequest, std::move(query), std::move(done), std::move(failed));
}

void MyGameSever::UpLoadFile(ResultCallback done, FailureCallback failed) {
    StartUpload(std::move(done), std::move(failed), {});
}

void MyGameSever::SendEncrypted(int n, std::string query, ResultCallback done, FailureCallback failed) {
    const std::string parameter = Encrypt_string(query);
    if (parameter.empty()) {
        if (failed) failed();
        return;
    }
    nlohmann::ordered_json body;
    body["parameter"] = parameter;
    StartSendPost(n, body.dump(2), std::move(done), std::move(failed));
}

void MyGameSever::StartUpload(ResultCallback done, FailureCallback failed, Callback<void(bool)> ended) {
    // Refused at once, before the save is frozen for nothing.
    if (!CanSend() || !IsSecureAddress(RequestUrl(severurl, UploadPath))) {
        if (ended) ended(false);
        if (failed) failed();
        return;
    }
    // The tree is frozen here, as it stands in this frame: its binary encoding is the one pass over
    // it, and the worker only reads bytes and texts of its own.
    struct Frozen {
        std::string userId;
        std::string token;
        std::string lang;
        std::vector<std::uint8_t> save;
    };
    auto frozen = std::make_shared<Frozen>();
    frozen->userId = UserID;
    frozen->token = Token;
    frozen->lang = Lang;
    {
        StorageWriter writer;
        writer.SerializeObject(StorageValue(StorageController::CloudStorageRoot().InternalDictionary()));
        frozen->save = writer.TakeData();
    }
    if (!_worker) _worker = std::make_unique<UploadWorker>();
    ++_bodiesInMaking;
    const std::uint64_t resets = _resets;
    _worker->Run(
        [frozen] {
            nlohmann::ordered_json body;
            body["userId"] = TextOrNull(frozen->userId);
            body["file"] = Base64::Encode(std::span<const std::uint8_t>(frozen->save));
            body["token"] = TextOrNull(frozen->token);
            body["Lang"] = TextOrNull(frozen->lang);
            return body.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        },
        [this, resets, done = std::move(done), failed = std::move(failed), ended = std::move(ended)](std::string body) mutable {
            // A reset dropped the upload state this request belonged to.
            if (resets != _resets) return;
            --_bodiesInMaking;
            if (body.empty()) {
                if (ended) ended(false);
                if (failed) failed();
                return;
            }
            StartSendPost(UploadRequest, std::move(body), std::move(done), std::move(failed), std::move(ended));
        });
}

void MyGameSever::StartSendPost(int n, std::string body, ResultCallback done, FailureCallback failed,
                                Callback<void(bool)> ended) {
    if (!CanSend()) {
        if (ended) ended(false);
        if (failed) failed();
        return;
    }
    Runner().StartCoroutine(SendPost(RequestUrl(severurl, PathOf(n)), std::move(body), n, std::move(done),
                                     std::move(failed), std::move(ended)));
}

engine::Routine MyGameSever::SendPost(std::string url, std::string body, int n, ResultCallback done,
                                      FailureCallback failed, Callback<void(bool)> ended) {
    ++_requestsInFlight;
    InFlightCount counted(_requestsInFlight);
    RequestEnd end(std::move(ended), _uploadInFlight);
    if (!IsSecureAddress(url)) {
        end.Run(false);
        if (failed) failed();
        co_return;
    }
    engine::HttpClient* const client = _httpClient;
    if (client == nullptr) {
        end.Run(false);
        if (failed) failed();
        co_return;
    }
    engine::HttpRequestPtr request = engine::HttpRequest::Post(url, std::move(body), std::string(ContentType));
    request->SetRequestHeader(ClearanceHeader, std::string(ClearanceValue));
    client->Send(request);
    // The time limit runs on the game's real-time clock, so a server that never answers ends the
    // request here however the transfer fares.
    const double deadline = engine::Time::RealtimeSinceStartup() + _timeoutSeconds;
    bool timedOut = false;
    while (!request->IsDone()) {
        if (engine::Time::RealtimeSinceStartup() >= deadline) {
            timedOut = true;
            request->Abort();
            break;
        }
        co_yield engine::NextFrame();
    }

    if (timedOut || request->IsNetworkError() || request->IsHttpError()) {
        const std::string error = timedOut ? std::string("no answer within the time limit") : request->Error();
        const std::string line = "地址和报错信息:" + url + " " + error + " (answer of " +
                                 std::to_string(timedOut ? 0 : request->Text().size()) + " characters)";
        // A failing upload is retried on its own: the error service hears of the first failure of a
        // streak, the rest are warnings.
        if (n == UploadRequest && _failureStreak > 0) {
            engine::Log::Warning(line);
        } else {
            engine::Log::Error(line);
        }
        end.Run(false);
        if (failed) failed();
        co_return;
    }
    const std::string& text = request->Text();
    bool handled = false;
    bool succeeded = false;
    {
        const Json parsed = Json::parse(text, nullptr, false);
        const std::optional<int> code = parsed.is_object() ? ReadCode(parsed) : std::nullopt;
        DebugLogError("url:" + url + "返回值：" + std::to_string(text.size()) + " characters, code " +
                      (code ? std::to_string(*code) : std::string("none")));
        if (code) {
            handled = HandleAnswer(n, text, done);
            succeeded = handled && *code == CodeSuccess;
        } else {
            engine::Log::Error("The publisher's server answered " + std::string(PathOf(n)) +
                               " without a code (" + std::to_string(text.size()) + " characters)");
        }
    }
    end.Run(succeeded);
    if (!handled && failed) failed();
}

bool MyGameSever::HandleAnswer(int n, const std::string& answer, const ResultCallback& done) {
    const Json parsed = Json::parse(answer, nullptr, false);
    const int code = *ReadCode(parsed);
    const auto call = [&done](int result) {
        // A copy: the callback may start another request of the same caller.
        const ResultCallback callback = done;
        if (callback) callback(result);
    };
    if (n == RegisterRequest || n == LoginRequest) {
        if (code == CodeSuccess) {
            const Json data = ReadData(parsed);
            if (!data.is_object()) return false;
            DebugLogError(n == RegisterRequest ? "注册成功" : "登录成功");
            UserID = ReadText(data, "userId");
            Token = ReadText(data, "token");
            // Never in a log line, whatever a caller logs.
            engine::LogRedaction::SetSecret("publisher.userId", UserID);
            engine::LogRedaction::SetSecret("publisher.token", Token);
            const auto pay = data.find("pay");
            Recharge = pay != data.end() ? ReadInt(*pay).value_or(0) : 0;
            PublisherAnalytics::SetUser(UserID);
            call(CodeSuccess);
            return true;
        }
        errorMsg = ReadText(parsed, "msg");
        if (code == CodeForcedUpdate) {
            DownUrl = ReadText(ReadData(parsed), "downUrl");
            call(CodeForcedUpdate);
            return true;
        }
        if (n == LoginRequest) DebugLogError(errorMsg);
        call(CodeFailure);
        return true;
    }
    if (code == CodeSuccess) {
        switch (n) {
            case CreateOrderRequest: {
                const Json data = ReadData(parsed);
                if (!data.is_object()) return false;
                DebugLogError("创建订单编号成功");
                orderNo = ReadText(data, "orderNo");
                break;
            }
            case SelectOrderRequest: {
                // An answer without a list is a failed query: the known list stays as it was.
                const Json data = ReadData(parsed);
                if (!data.is_array()) return false;
                payOrders.clear();
                DebugLogError("查询订单成功");
                for (const Json& order : data) payOrders.push_back({ReadText(order, "id"), ReadText(order, "goodsCode")});
                break;
            }
            case GetRewardsRequest:
                DebugLogError("奖励下发成功");
                break;
            case UploadRequest:
                DebugLogError("上传存档成功");
                break;
            case DownloadRequest:
                DebugLogError("下载存档成功,有存档");
                CunDang = ReadText(parsed, "data");
                break;
            case AccountRequest: {
                const Json data = ReadData(parsed);
                if (!data.is_object()) return false;
                DebugLogError("获取随机账号密码成功");
                RandonUserName = ReadText(data, "userName");
                RandomUserPass = ReadText(data, "userPass");
                break;
            }
            default:
                return false;
        }
        call(CodeSuccess);
        return true;
    }
    if (n == DownloadRequest && code == CodeNoSave) {
        DebugLogError("下载存档成功,无存档");
        call(CodeNoSave);
        return true;
    }
    // The other answers of these requests call nothing back; the caller hears of them as a request
    // that ended without a result it can use.
    errorMsg = ReadText(parsed, "msg");
    DebugLogError(errorMsg);
    return false;
}

// ---- The coalesced save upload

std::string MyGameSever::SaveNotOnServerUser() const {
    return StorageController::DeviceRoot().Get<std::string>(NotOnServerKey, std::string());
}

std::string MyGameSever::SaveAccount() const {
    return StorageController::DeviceRoot().Get<std::string>(SaveAccountKey, std::string());
}

void MyGameSever::SetSaveAccount(const std::string& userId) const {
    StorageController::DeviceRoot().Set(SaveAccountKey, userId);
}

bool MyGameSever::IsSaveNotOnServer() const { return !SaveNotOnServerUser().empty(); }

void MyGameSever::SetNotOnServer(bool notOnServer) const {
    // The mark names the account whose save it is: another account logging in here must not receive
    // this game.
    if (notOnServer && !UserID.empty()) {
        StorageController::DeviceRoot().Set(NotOnServerKey, UserID);
    } else if (!notOnServer) {
        StorageController::DeviceRoot().Remove(NotOnServerKey);
    }
}

void MyGameSever::OnSaving() {
    if (UserID.empty()) return;
    SetNotOnServer(true);
    ++_savedGeneration;
}

void MyGameSever::ShangChuanCunDang() {
    RoutineRunner& runner = Runner();
    if (_saveDue) return;
    _saveDue = true;
    runner.StartCoroutine(SaveAtEndOfFrame());
}

engine::Routine MyGameSever::SaveAtEndOfFrame() {
    DueMark mark(_saveDue);
    co_yield engine::WaitForEndOfFrame();
    _saveDue = false;
    // The player's progress reaches the disk at once, whatever an upload is doing; the mark goes
    // with it until the server has taken this state.
    SetNotOnServer(true);
    StorageController::Save();
    ++_savedGeneration;
    if (_uploadInFlight) {
        // The follow-up sends whatever state the game has by then.
        _uploadPending = true;
        co_return;
    }
    StartCoalescedUpload();
}

void MyGameSever::StartCoalescedUpload() {
    if (!CanSend() || UserID.empty()) return;  // no identity yet: the mark keeps it for later
    _uploadInFlight = true;
    _uploadPending = false;
    _retryAt = -1;
    _uploadingGeneration = _savedGeneration;
    StartUpload({}, {}, Callback<void(bool)>::Bind(this, &MyGameSever::OnCoalescedUploadEnded));
}

void MyGameSever::OnCoalescedUploadEnded(bool succeeded) {
    _uploadInFlight = false;
    if (succeeded) {
        _failureStreak = 0;
        // The mark is cleared only when the server holds the newest saved state, and written to the
        // file at once, with that state (not with changes made since): a start must not keep a local
        // game the server already has in place of a newer one from another device.
        if (_uploadingGeneration == _savedGeneration && !_uploadPending && IsSaveNotOnServer()) {
            SetNotOnServer(false);
            StorageController::WriteTreeAsItStands();
        }
    } else {
        ++_failureStreak;
    }
    if (_uploadPending) {
        StartCoalescedUpload();
        return;
    }
    if (!succeeded) {
        const double wait = std::min(MaxRetrySeconds, FirstRetrySeconds * std::pow(2.0, std::min(_failureStreak - 1, 16)));
        _retryAt = engine::Time::RealtimeSinceStartup() + wait;
        Runner().StartCoroutine(RetryRoutine(_retryAt));
    }
}

engine::Routine MyGameSever::RetryRoutine(double at) {
    while (engine::Time::RealtimeSinceStartup() < at) co_yield engine::NextFrame();
    // A later action or the return to the game may have sent it already, or planned another retry.
    if (_retryAt != at || _uploadInFlight || !IsSaveNotOnServer()) co_return;
    StartCoalescedUpload();
}

void MyGameSever::OnReturnToGame() {
    if (_uploadInFlight || !IsSaveNotOnServer()) return;
    StartCoalescedUpload();
}

void MyGameSever::SaveAndUploadNow() {
    _uploadPending = false;
    // Saved also without a server client: the game is released right after.
    SetNotOnServer(true);
    StorageController::Save();
    ++_savedGeneration;
    if (CanSend() && !UserID.empty()) UpLoadFile({});
}

}  // namespace kor
