/*
 * Plays the publisher's game backend: it takes JSON posts, runs them against an account store and
 * answers with an object of code, msg and data. Serve takes each publisher request through an
 * injected fault, Handle (decrypt, parse, act), the fault's change to the answer, the record and,
 * if asked, a hold. One mutex guards faults, records, changeable options and the store; one
 * condition variable wakes held answers and waiting tests. The private handlers expect that mutex
 * to be held, while the public accessors take it themselves, so ServeControl calls those without
 * holding it.
 */
#include "devserver/publisher/PublisherServer.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "engine/platform/Settings.h"

namespace kor::devserver {
namespace {

using Json = nlohmann::ordered_json;

// The received requests and uploads that the control API keeps, by count and by bytes (older ones
// are dropped: a server that runs for hours would otherwise keep every 2 MB save it was sent).
constexpr std::size_t KeptRequests = 500;
constexpr std::size_t KeptUploads = 50;

// Drops the oldest entries beyond the count or the bytes; the newest entry always stays.
template <typename Entry, typename Size>
void Trim(std::deque<Entry>& entries, std::size_t& bytes, std::size_t count, std::size_t budget, Size size) {
    // `bytes` must already include every entry, so callers add the new size before they trim. With
    // sizes 3, 3 and 3 and a budget of 5, the total goes 9, 6, 3 and two entries are dropped.
    while (entries.size() > 1 && (entries.size() > count || bytes > budget)) {
        bytes -= size(entries.front());
        entries.pop_front();
    }
}


// The order within each list is part of the protocol: PublisherQuery::Parse finds the end of a
// value by the next expected key, so a moved or missing name makes it refuse the query.
// HandleQuery also relies on the channel lists holding channelUserName, channelSign and Lang, and
// on the others holding userId, token and Lang.
constexpr std::array<std::string_view, 9> RegisterKeys = {"userName",         "userPass",           "channelId",
                                                          "channelUserName",  "channelLoginTime",   "channelRealNameType",
                                                          "channelSign",      "version",            "Lang"};
constexpr std::array<std::string_view, 7> LoginKeys = {"channelId",           "channelUserName", "channelLoginTime",
                                                       "channelRealNameType", "channelSign",     "version",
                                                       "Lang"};
constexpr std::array<std::string_view, 5> CreateOrderKeys = {"userId", "goodsCode", "channelId", "token", "Lang"};
constexpr std::array<std::string_view, 3> SelectOrderKeys = {"userId", "token", "Lang"};
constexpr std::array<std::string_view, 4> GetRewardsKeys = {"userId", "orderId", "token", "Lang"};
constexpr std::array<std::string_view, 3> DownloadKeys = {"userId", "token", "Lang"};
// Has no "version", which is why HandleQuery makes no forced-update check for this path.
constexpr std::array<std::string_view, 6> AccountKeys = {"channelId",           "channelUserName", "channelLoginTime",
                                                         "channelRealNameType", "channelSign",     "Lang"};

// Register makes one POST route for each entry. A path with an encrypted query also needs its key
// list in QueryKeys and a branch in HandleQuery.
constexpr std::array<std::string_view, 8> PublisherPaths = {
    PublisherServer::RegisterPath,   PublisherServer::LoginPath,    PublisherServer::CreateOrderPath,
    PublisherServer::SelectOrderPath, PublisherServer::GetRewardsPath, PublisherServer::UploadPath,
    PublisherServer::DownloadPath,   PublisherServer::AccountPath};

// The ordered JSON type sends the fields in the order they are set here. An answer without content
// carries "data" as an empty text, not as null or a missing field.
Json Envelope(int code, std::string_view message, Json data = "") {
    Json answer;
    answer["code"] = code;
    answer["msg"] = message;
    answer["data"] = std::move(data);
    return answer;
}

// Refusals are told by the code inside the body; the HTTP status is left alone.
Json Failure(std::string_view message) { return Envelope(PublisherServer::CodeFailure, message); }

// The messages a player may be shown (the login and registration forms, the update notice), in the
// language the request names ("zh", "bs" for Farsi, otherwise English). The protocol's own refusals
// (a body that is not the game's) are for developers and stay in English.
enum class PlayerMessage { UpdateRequired, NameTaken, AlreadyNamed, NoChannelLogin, LoginExpired, EmptyAccount };

// The enum value is the row number in the table, so both must keep the same order: LoginExpired is
// 4 and picks the fifth row. A new message needs its row at the same place.
std::string_view MessageText(PlayerMessage message, std::string_view lang) {
    struct Texts {
        std::string_view english, chinese, farsi;
    };
    static constexpr std::array<Texts, 6> Table = {{
        {"A new version of the game is out: please update it.", "游戏有新版本，请更新。",
         "نسخه جدید بازی منتشر شده است؛ لطفاً آن را به‌روزرسانی کنید."},
        {"This account name is taken.", "该账号名已被使用。", "این نام حساب قبلاً گرفته شده است."},
        {"This account is registered under another name.", "该账号已用其他名称注册。",
         "این حساب با نام دیگری ثبت شده است."},
        {"Log in with the channel first.", "请先登录渠道账号。", "ابتدا با حساب کانال وارد شوید."},
        {"Your login has expired: please log in again.", "登录已失效，请重新登录。",
         "ورود شما منقضی شده است؛ لطفاً دوباره وارد شوید."},
        {"Enter an account name and a password.", "请输入账号和密码。", "نام حساب و رمز عبور را وارد کنید."},
    }};
    const Texts& texts = Table[static_cast<std::size_t>(message)];
    if (lang == "zh") return texts.chinese;
    if (lang == "bs") return texts.farsi;
    return texts.english;
}

// A missing key and a value of another type both give an empty text, so callers have one case to
// refuse.
std::string Text(const nlohmann::json& object, std::string_view key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Absent values are written as null instead of being left out, so each entry has the same fields
// for a test to read.
Json RequestJson(const PublisherServer::ReceivedRequest& request) {
    Json entry;
    entry["id"] = request.id;
    entry["path"] = request.path;
    entry["body"] = request.body;
    entry["query"] = request.query ? Json(*request.query) : Json(nullptr);
    entry["fault"] = request.fault ? Json(std::string(ToString(*request.fault))) : Json(nullptr);
    entry["status"] = request.status;
    entry["code"] = request.code ? Json(*request.code) : Json(nullptr);
    entry["held"] = request.held;
    return entry;
}

}  // namespace

std::string PublisherServer::DefaultAesKey() { return engine::Settings::GetString(DecryptKeySetting); }

// An empty span means that the path has no encrypted query. That holds for unknown paths and also
// for UploadPath, whose body is plain JSON, so callers must tell those two apart.
std::span<const std::string_view> PublisherServer::QueryKeys(std::string_view path) {
    if (path == RegisterPath) return RegisterKeys;
    if (path == LoginPath) return LoginKeys;
    if (path == CreateOrderPath) return CreateOrderKeys;
    if (path == SelectOrderPath) return SelectOrderKeys;
    if (path == GetRewardsPath) return GetRewardsKeys;
    if (path == DownloadPath) return DownloadKeys;
    if (path == AccountPath) return AccountKeys;
    return {};
}

// The cipher reads `_options` after the move, which relies on `_options` being declared before
// `_cipher`. A key of the wrong length throws from here. A database that is passed in is only
// borrowed and must outlive this server.
PublisherServer::PublisherServer(PublisherServerOptions options, SqliteDatabase* database)
    : _options(std::move(options)),
      _cipher(_options.aesKey.empty() ? DefaultAesKey() : _options.aesKey),
      _database(database) {
    // Without a database from the caller the server opens its own and keeps it for its lifetime;
    // the store works through the reference either way.
    if (_database == nullptr) {
        _ownDatabase = SqliteDatabase::Open(_options.databasePath);
        _database = _ownDatabase.get();
    }
    _store = std::make_unique<PublisherStore>(*_database, _options.defaultPay);
}

PublisherServer::~PublisherServer() { Stop(); }

// Ends an earlier run first, so it can be called again. Routes are added before the host starts
// listening, so that no early request meets a server without them.
int PublisherServer::Start(int port) {
    Stop();
    _host = std::make_unique<LocalHttpHost>();
    Register(_host->Http());
    {
        // A previous Stop left the flag set; without this reset, Hold faults would be answered at
        // once after a restart.
        std::lock_guard lock(_mutex);
        _shutDown = false;
    }
    return _host->Start("127.0.0.1", port);
}

// Held requests are blocked inside their handlers, so they are let go before the host is stopped:
// a host that waits for its handlers would otherwise never finish.
void PublisherServer::Stop() {
    if (!_host) return;
    Shutdown();
    _host->Stop();
    _host.reset();
}

std::string PublisherServer::Url() const { return _host ? _host->Url() : std::string(); }

// Lets every held answer go and keeps later Hold faults from waiting, until Start clears the flag.
void PublisherServer::Shutdown() {
    std::lock_guard lock(_mutex);
    _shutDown = true;
    _changed.notify_all();
}

// The publisher handlers keep `this`, so the HTTP server must not call them after this object is
// gone.
void PublisherServer::Register(httplib::Server& server) {
    for (std::string_view path : PublisherPaths) {
        server.Post(std::string(path), [this, path](const httplib::Request& request, httplib::Response& response) {
            Serve(path, request, response);
        });
    }
    const auto control = [this](const httplib::Request& request, httplib::Response& response) {
        if (!LocalHttpHost::IsLoopback(request.remote_addr)) {
            // The control API rewrites the server's answers: only the machine's own tests may use it.
            response.status = 403;
            response.set_content("the control API answers loopback callers only", "text/plain");
            return;
        }
        // Cuts the prefix off, so "/_control/orders/pay" becomes the operation "orders/pay".
        ServeControl(request.path.substr(LocalHttpHost::ControlPrefix.size()), request, response);
    };
    // The slash in the pattern is needed for "orders/pay". The library takes the first route that
    // matches, so more specific POST routes under /_control/ on the same server must be registered
    // before this one.
    server.Get(R"(/_control/[a-z/-]+)", control);
    server.Post(R"(/_control/[a-z/-]+)", control);
}

// Expects the mutex to be held. A `remaining` of 0 means no limit. With a count of 2, the first
// request takes it to 1, the second to 0 and removes the entry, and the third meets no fault. The
// fault is copied first because the erase destroys the entry.
std::optional<PublisherFault> PublisherServer::TakeFault(std::string_view path) {
    const auto found = _faults.find(path);
    if (found == _faults.end()) return std::nullopt;
    const PublisherFault fault = found->second.fault;
    if (found->second.remaining > 0 && --found->second.remaining == 0) _faults.erase(found);
    return fault;
}

// The mutex is held from here until the answer is ready, so publisher requests change the store
// one at a time. Only the wait for a held answer gives it up in between.
void PublisherServer::Serve(std::string_view path, const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(_mutex);
    const int id = ++_nextRequestId;
    ReceivedRequest received;
    received.id = id;
    received.path = std::string(path);
    received.body = request.body;
    // Taken before the body is looked at, so a malformed request uses up one count of the fault
    // too.
    received.fault = TakeFault(path);
    const bool replaced = received.fault && ReplacesAnswer(*received.fault);

    Json answer;
    Answer result;
    try {
        // A fault that replaces the answer leaves the request undone (nothing is stored); the query
        // is still decrypted for the record.
        answer = Handle(path, request.body, id, received.query, !replaced);
    } catch (const std::exception& error) {
        // A storage failure is the server's own fault: the game sees what a real server would send.
        std::fprintf(stderr, "kor5-devserver: %s failed: %s\n", received.path.c_str(), error.what());
        result.status = 500;
        answer = Failure("server error");
    }
    // Runs after the catch as well, so a fault also shapes the "server error" answer. Cases that
    // set `answer` to null have their own `result.body` sent as it is, since only an object is
    // written out below.
    if (received.fault) {
        switch (*received.fault) {
            case PublisherFault::CodeZero:
                answer = Failure("injected failure");
                break;
            case PublisherFault::Http500:
                result.status = 500;
                answer = Json();
                result.body = "Internal Server Error";
                break;
            case PublisherFault::Drop:
                result.drop = true;
                answer = Json();
                break;
            case PublisherFault::NotJson:
                answer = Json();
                result.body = "<html><body>502 Bad Gateway</body></html>";
                break;
            case PublisherFault::NoCode:
                // Without "code" in the object, the recorded code stays empty.
                answer = Json::object({{"msg", ""}, {"data", ""}});
                break;
            case PublisherFault::DataAsText:
                // Only objects and arrays are turned into text: {"orderNo": "A"} becomes a string
                // holding that JSON. Data that is already a text stays as it is, since dumping it
                // would add a second pair of quotes.
                if (answer.contains("data") && answer["data"].is_structured()) answer["data"] = answer["data"].dump();
                break;
            case PublisherFault::PayAsText:
                if (answer.contains("data") && answer["data"].is_object() && answer["data"].contains("pay")) {
                    answer["data"]["pay"] = answer["data"]["pay"].dump();
                }
                break;
            case PublisherFault::CodeAsText:
                if (answer.contains("code")) answer["code"] = answer["code"].dump();
                break;
            case PublisherFault::DataAsObject:
                answer["data"] = Json::object();
                break;
            // The answer itself is unchanged; the waiting happens below, after the request has
            // been recorded.
            case PublisherFault::Hold:
                break;
        }
    }
    if (answer.is_object()) {
        result.body = answer.dump();
        const auto code = answer.find("code");
        if (code != answer.end()) {
            // CodeAsText has made the code a string by now, so "1" is turned back into 1 for the
            // record.
            result.code = code->is_number_integer() ? code->get<int>() : std::stoi(code->get<std::string>());
        }
    }
    // Status 0 marks a dropped connection in the record, because the client never gets a complete
    // answer.
    received.status = result.drop ? 0 : result.status;
    received.code = result.code;
    const bool hold = received.fault == PublisherFault::Hold && !_shutDown;
    received.held = hold;
    _requestBytes += received.body.size();
    // Recorded before any wait, so a test can see a held request while its answer is still
    // pending.
    _requests.push_back(received);
    Trim(_requests, _requestBytes, KeptRequests, _options.recordBytes,
         [](const ReceivedRequest& entry) { return entry.body.size(); });
    // Counted apart from the kept records: Trim drops old entries, and WaitForRequests must still
    // count them.
    ++_receivedCount[received.path];
    ++_receivedTotal;
    if (hold) _held.insert(id);
    // Wakes WaitForRequests and WaitForHeld, whose conditions may have just become true.
    _changed.notify_all();

    if (hold) {
        // The wait gives up the mutex, so other requests and Release can go on. The work of this
        // request is already done: a held upload has stored its save, and only the client does not
        // know it yet.
        _changed.wait(lock, [this, id] { return _shutDown || _released.count(id) != 0; });
        // Both sets lose the id under the same lock. This keeps `_released` a subset of `_held`,
        // which the subtraction in WaitForHeld needs.
        _held.erase(id);
        _released.erase(id);
        // The entry is looked up again by id because others may have been added, trimmed or
        // cleared during the wait. Finding none is fine.
        for (ReceivedRequest& entry : _requests) {
            if (entry.id == id) entry.held = false;
        }
        _changed.notify_all();
    }
    if (_options.log) {
        const std::string outcome = result.drop   ? "by dropping the connection"
                                    : result.code ? "code " + std::to_string(*result.code)
                                                  : "status " + std::to_string(result.status);
        std::fprintf(stderr, "kor5-devserver: %s answered %s, %zu bytes%s\n", received.path.c_str(), outcome.c_str(),
                     result.body.size(), received.fault ? " (injected)" : "");
    }
    // Only local values are used from here on, so sending does not keep other requests waiting.
    lock.unlock();

    if (result.drop) {
        // The head and the first bytes go out, then the connection closes: the client sees the
        // answer cut short, as when a mobile network drops.
        const std::string partial = R"({"code":1,"msg":")";
        // The announced length is 64 more than what is sent: 17 bytes go out of 81. The library
        // then asks for more at offset 17, gets false and closes the connection.
        response.set_content_provider(partial.size() + 64, "application/json",
                                      [partial](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset != 0) return false;
                                          sink.write(partial.data(), partial.size());
                                          return true;
                                      });
        return;
    }
    response.status = result.status;
    // `answer` is null for the faults that send their own text, which therefore goes out as HTML
    // like a proxy's error page.
    response.set_content(result.body, answer.is_object() ? "application/json" : "text/html");
}

// Expects the mutex to be held. `query` is filled as soon as decryption succeeds, so the record
// shows it even when the keys do not fit or `act` is false. With `act` false nothing reaches the
// store, and the null result is a placeholder that the fault replaces.
Json PublisherServer::Handle(std::string_view path, const std::string& body, int requestId,
                             std::optional<std::string>& query, bool act) {
    // Uploads carry their fields as plain JSON without "parameter", so they branch off before
    // decryption.
    if (path == UploadPath) return act ? HandleUpload(body, requestId) : Json();
    // With exceptions off, a body that is no JSON gives a discarded value, which fails the object
    // check below instead of throwing.
    const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("parameter") || !request["parameter"].is_string()) {
        return Failure("the request is not {\"parameter\": text}");
    }
    query = _cipher.Decrypt(request["parameter"].get<std::string>());
    if (!query) return Failure("the parameter cannot be decrypted");
    if (!act) return Json();
    const std::optional<PublisherQuery> parsed = PublisherQuery::Parse(*query, QueryKeys(path));
    if (!parsed) return Failure("the query does not hold the expected keys");
    return HandleQuery(path, *parsed);
}

// The version is compared for equality, not for age: with "1.2" forced, a client that sends "1.2"
// is refused and one that sends "1.1" is let through. An empty setting turns the check off.
std::optional<Json> PublisherServer::ForcedUpdate(const PublisherQuery& query) const {
    if (_options.forcedUpdateVersion.empty() || query.Value("version") != _options.forcedUpdateVersion) {
        return std::nullopt;
    }
    return Envelope(CodeForcedUpdate, MessageText(PlayerMessage::UpdateRequired, query.Value("Lang")),
                    Json::object({{"downUrl", _options.downUrl}}));
}

// Shared by login and registration, so both hand out the user id, a token from the store and the
// payment flag in the same form.
Json PublisherServer::LoginAnswer(const PublisherStore::Account& account, const std::string& message) {
    Json data;
    data["userId"] = account.userId;
    data["token"] = _store->IssueToken(account.userId);
    data["pay"] = account.pay;
    return Envelope(CodeSuccess, message, std::move(data));
}

Json PublisherServer::HandleQuery(std::string_view path, const PublisherQuery& query) {
    // These three paths come before a session exists and are checked by the channel's fields. The
    // others need a token that belongs to the very userId they name, so the token of one account
    // does not open another.
    const bool channelRequest = path == LoginPath || path == RegisterPath || path == AccountPath;
    if (channelRequest) {
        // The channel SDK's login gives every identity a user name and a signature; a request
        // without them comes from no channel login.
        if (query.Value("channelUserName").empty() || query.Value("channelSign").empty()) {
            return Failure(MessageText(PlayerMessage::NoChannelLogin, query.Value("Lang")));
        }
    } else if (!_store->IsTokenOf(query.Value("token"), query.Value("userId"))) {
        return Failure(MessageText(PlayerMessage::LoginExpired, query.Value("Lang")));
    }

    if (path == LoginPath) {
        // Checked before LoginChannel, so a client that must update leaves no trace in the store.
        if (std::optional<Json> update = ForcedUpdate(query)) return *update;
        const PublisherStore::Account account =
            _store->LoginChannel(query.Value("channelId"), query.Value("channelUserName"));
        // Given once for this server object, to whichever account logs in first, not once for each
        // account. The order is marked paid at once, so the game can find it with its next
        // SelectOrderPath request.
        if (!_options.paidOrderAtFirstLogin.empty() && !_paidOrderGiven) {
            _paidOrderGiven = true;
            _store->MarkOrderPaid(_store->CreateOrder(account.userId, _options.paidOrderAtFirstLogin));
        }
        return LoginAnswer(account, "login succeeded");
    }
    if (path == RegisterPath) {
        if (std::optional<Json> update = ForcedUpdate(query)) return *update;
        const std::string& name = query.Value("userName");
        const std::string& password = query.Value("userPass");
        if (name.empty() || password.empty()) return Failure(MessageText(PlayerMessage::EmptyAccount, query.Value("Lang")));
        PublisherStore::Account account;
        // Only Registered leaves the switch without returning, so a token is issued for a
        // completed registration alone.
        switch (_store->Register(query.Value("channelId"), query.Value("channelUserName"), name, password, account)) {
            case PublisherStore::RegisterResult::NameTaken:
                return Failure(MessageText(PlayerMessage::NameTaken, query.Value("Lang")));
            case PublisherStore::RegisterResult::AlreadyNamed:
                return Failure(MessageText(PlayerMessage::AlreadyNamed, query.Value("Lang")));
            case PublisherStore::RegisterResult::Registered:
                break;
        }
        return LoginAnswer(account, "registration succeeded");
    }
    if (path == AccountPath) {
        Json data;
        // Only proposes a name and a password. Nothing is stored until the game sends them back in
        // a registration.
        data["userName"] = "player" + PublisherStore::RandomHex(3);
        data["userPass"] = PublisherStore::RandomHex(4);
        return Envelope(CodeSuccess, "", std::move(data));
    }
    const std::string& userId = query.Value("userId");
    if (path == DownloadPath) {
        const std::optional<std::string> save = _store->GetSave(userId);
        // A code of its own lets the game tell an account without a save from a refused request.
        if (!save) return Envelope(CodeNoSave, "no save", "");
        return Envelope(CodeSuccess, "", *save);
    }
    if (path == CreateOrderPath) {
        const std::optional<PublisherStore::Account> account = _store->FindAccount(userId);
        // Only a pay value of 1 opens payments; a missing account is refused in the same way. The
        // control operation "pay" changes the value.
        if (!account || account->pay != 1) return Failure("payments are closed for this account");
        if (query.Value("goodsCode").empty()) return Failure("no product");
        return Envelope(CodeSuccess, "",
                        Json::object({{"orderNo", _store->CreateOrder(userId, query.Value("goodsCode"))}}));
    }
    if (path == SelectOrderPath) {
        Json orders = Json::array();
        // An order passes through four steps: created by CreateOrderPath, marked paid by
        // MarkOrderPaid, listed here, and claimed by GetRewardsPath. The "id" sent here is what
        // the game returns as "orderId".
        for (const PublisherStore::Order& order : _store->PaidOrders(userId)) {
            orders.push_back(Json::object({{"id", order.orderNo}, {"goodsCode", order.goodsCode}}));
        }
        return Envelope(CodeSuccess, "", std::move(orders));
    }
    if (path == GetRewardsPath) {
        // The claim is what settles an order: when the store refuses it, the game gets a failure
        // and must not grant the goods.
        if (!_store->ClaimOrder(userId, query.Value("orderId"))) return Failure("the order is not paid or was claimed");
        return Envelope(CodeSuccess, "", "");
    }
    return Failure("unknown request");
}

// Expects the mutex to be held. The token is checked before the save is looked at, and nothing is
// stored or recorded for a refused upload.
Json PublisherServer::HandleUpload(const std::string& body, int requestId) {
    const nlohmann::json upload = nlohmann::json::parse(body, nullptr, false);
    if (!upload.is_object()) return Failure("the upload is no JSON object");
    const std::string userId = Text(upload, "userId");
    if (!_store->IsTokenOf(Text(upload, "token"), userId)) {
        return Failure(MessageText(PlayerMessage::LoginExpired, Text(upload, "Lang")));
    }
    if (!upload.contains("file") || !upload["file"].is_string() || upload["file"].get_ref<const std::string&>().empty()) {
        return Failure("the upload holds no save");
    }
    // Bound by reference because a save can be megabytes long; it stays valid as long as `upload`
    // does.
    const std::string& file = upload["file"].get_ref<const std::string&>();
    // PutSave runs while the record is built and supplies its generation, so a storage error
    // throws before an upload is recorded.
    ReceivedUpload received{requestId, userId, _store->PutSave(userId, file), file};
    // The size must be read before the next line moves the record away.
    _uploadBytes += received.file.size();
    _uploads.push_back(std::move(received));
    Trim(_uploads, _uploadBytes, KeptUploads, _options.recordBytes, [](const ReceivedUpload& entry) { return entry.file.size(); });
    return Envelope(CodeSuccess, "", "");
}

// A path holds one fault at a time: a new one replaces the old one together with its remaining
// count. A negative count becomes 0, which stays until it is cleared.
void PublisherServer::Inject(std::string_view path, PublisherFault fault, int count) {
    std::lock_guard lock(_mutex);
    _faults.insert_or_assign(std::string(path), InjectedFault{fault, count < 0 ? 0 : count});
}

void PublisherServer::ClearFaults(std::string_view path) {
    std::lock_guard lock(_mutex);
    if (path.empty()) {
        _faults.clear();
    } else if (const auto found = _faults.find(path); found != _faults.end()) {
        // Erased through the iterator because a map's erase takes no string_view as key before
        // C++23.
        _faults.erase(found);
    }
}

// Leaves out ids that are released but whose handler has not woken yet, so a caller does not try
// to release them twice.
std::vector<int> PublisherServer::HeldRequests() const {
    std::lock_guard lock(_mutex);
    std::vector<int> held;
    for (int id : _held) {
        if (_released.count(id) == 0) held.push_back(id);
    }
    return held;
}

// Returns false for an id that is not held or was already released. Storing such an id would break
// the rule that `_released` is a subset of `_held`.
bool PublisherServer::Release(int requestId) {
    std::lock_guard lock(_mutex);
    if (_held.count(requestId) == 0 || _released.count(requestId) != 0) return false;
    _released.insert(requestId);
    _changed.notify_all();
    return true;
}

// The set ignores ids that were released before, so this can follow single releases.
void PublisherServer::ReleaseAll() {
    std::lock_guard lock(_mutex);
    _released.insert(_held.begin(), _held.end());
    _changed.notify_all();
}

// Counts from the start or the last ClearLog, so requests that came before the call count too and
// may end the wait at once. An empty path counts all paths together.
bool PublisherServer::WaitForRequests(std::string_view path, std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, limit, [&] {
        if (path.empty()) return _receivedTotal >= count;
        const auto found = _receivedCount.find(path);
        return found != _receivedCount.end() && found->second >= count;
    });
}

bool PublisherServer::WaitForHeld(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(_mutex);
    // The difference is the number of answers still waiting: with 3 held and 1 released but not
    // yet woken, it is 2. It cannot wrap below zero because each released id is also held.
    return _changed.wait_for(lock, limit, [&] { return _held.size() - _released.size() >= count; });
}

std::vector<PublisherServer::ReceivedRequest> PublisherServer::Requests(std::string_view path) const {
    std::lock_guard lock(_mutex);
    std::vector<ReceivedRequest> requests;
    for (const ReceivedRequest& request : _requests) {
        if (path.empty() || request.path == path) requests.push_back(request);
    }
    return requests;
}

std::vector<PublisherServer::ReceivedUpload> PublisherServer::Uploads() const {
    std::lock_guard lock(_mutex);
    return {_uploads.begin(), _uploads.end()};
}

// The byte totals must be reset with their lists, or Trim would count bytes that are gone. Faults,
// held answers and the request numbering are left alone, so new ids do not repeat old ones.
void PublisherServer::ClearLog() {
    std::lock_guard lock(_mutex);
    _requests.clear();
    _uploads.clear();
    _requestBytes = 0;
    _uploadBytes = 0;
    _receivedCount.clear();
    _receivedTotal = 0;
}

// An empty version turns the forced update off. An empty downUrl keeps the previous address, so a
// test can change the version alone.
void PublisherServer::SetForcedUpdate(std::string version, std::string downUrl) {
    std::lock_guard lock(_mutex);
    _options.forcedUpdateVersion = std::move(version);
    if (!downUrl.empty()) _options.downUrl = std::move(downUrl);
}

// This and the accessors below take the mutex because request handlers use the same store on other
// threads.
bool PublisherServer::SetPay(std::string_view userId, int pay) {
    std::lock_guard lock(_mutex);
    return _store->SetPay(userId, pay);
}

bool PublisherServer::MarkOrderPaid(std::string_view orderNo) {
    std::lock_guard lock(_mutex);
    return _store->MarkOrderPaid(orderNo);
}

std::vector<PublisherStore::Order> PublisherServer::PaidOrders(std::string_view userId) {
    std::lock_guard lock(_mutex);
    return _store->PaidOrders(userId);
}

std::vector<PublisherStore::Order> PublisherServer::ClaimedOrders(std::string_view userId) {
    std::lock_guard lock(_mutex);
    return _store->ClaimedOrders(userId);
}

std::vector<PublisherStore::Account> PublisherServer::Accounts() {
    std::lock_guard lock(_mutex);
    return _store->Accounts();
}

std::optional<std::string> PublisherServer::SaveOf(std::string_view userId) {
    std::lock_guard lock(_mutex);
    return _store->GetSave(userId);
}

// Runs without the mutex and leaves the locking to the methods it calls; holding it here would
// deadlock, as they lock it again.
void PublisherServer::ServeControl(const std::string& operation, const httplib::Request& request,
                                   httplib::Response& response) {
    // An empty body becomes an empty object, so GET requests and simple POSTs pass the object
    // check below.
    const nlohmann::json input =
        request.body.empty() ? nlohmann::json::object() : nlohmann::json::parse(request.body, nullptr, false);
    const auto reply = [&response](int status, Json body) {
        response.status = status;
        response.set_content(body.dump(), "application/json");
    };
    if (!input.is_object()) return reply(400, Json::object({{"error", "the body is no JSON object"}}));
    // For texts the URL's parameter wins over the body; for numbers, below, an integer in the body
    // wins over the URL.
    const auto parameter = [&](std::string_view key) {
        const std::string fromQuery = request.get_param_value(std::string(key).c_str());
        return fromQuery.empty() ? Text(input, key) : fromQuery;
    };
    const auto number = [&](std::string_view key, int fallback) {
        const auto found = input.find(key);
        if (found != input.end() && found->is_number_integer()) return found->get<int>();
        const std::string text = request.get_param_value(std::string(key).c_str());
        // std::stoi throws on text without a number and on values out of range; both give the
        // fallback.
        try {
            return text.empty() ? fallback : std::stoi(text);
        } catch (const std::exception&) {
            return fallback;
        }
    };

    if (operation == "requests" && request.method == "GET") {
        Json list = Json::array();
        for (const ReceivedRequest& received : Requests(parameter("path"))) list.push_back(RequestJson(received));
        return reply(200, Json::object({{"requests", std::move(list)}}));
    }
    if (operation == "uploads" && request.method == "GET") {
        Json list = Json::array();
        for (const ReceivedUpload& upload : Uploads()) {
            list.push_back(Json::object({{"requestId", upload.requestId},
                                         {"userId", upload.userId},
                                         {"generation", upload.generation},
                                         {"file", upload.file}}));
        }
        return reply(200, Json::object({{"uploads", std::move(list)}}));
    }
    if (operation == "held" && request.method == "GET") {
        return reply(200, Json::object({{"held", HeldRequests()}}));
    }
    if (operation == "accounts" && request.method == "GET") {
        Json list = Json::array();
        for (const PublisherStore::Account& account : Accounts()) {
            list.push_back(Json::object({{"userId", account.userId},
                                         {"channelId", account.channelId},
                                         {"channelUserName", account.channelUserName},
                                         {"accountName", account.accountName},
                                         {"pay", account.pay},
                                         {"hasSave", account.hasSave}}));
        }
        return reply(200, Json::object({{"accounts", std::move(list)}}));
    }
    if (operation == "wait" && request.method == "GET") {
        // Long-polls until that many requests of the path have come (10 s at most).
        const int count = number("count", 1);
        // A negative count would become a huge unsigned number and could never be reached, so it
        // is cut to 0. The wait gives up the mutex, so the awaited requests can come in meanwhile.
        const bool arrived = WaitForRequests(parameter("path"), static_cast<std::size_t>(count < 0 ? 0 : count),
                                             std::chrono::seconds(10));
        return reply(arrived ? 200 : 408, Json::object({{"arrived", arrived}}));
    }
    // The operations below change state, so they are reached by POST only; an unknown GET ends
    // here too.
    if (request.method != "POST") return reply(404, Json::object({{"error", "no such control operation"}}));

    if (operation == "inject") {
        const std::string path = parameter("path");
        const std::optional<PublisherFault> fault = ParsePublisherFault(parameter("fault"));
        // UploadPath has no query keys but can take faults, so it is let through by name.
        if (QueryKeys(path).empty() && path != UploadPath) {
            return reply(400, Json::object({{"error", "no such publisher path"}}));
        }
        if (!fault) return reply(400, Json::object({{"error", "no such fault"}}));
        // Without a count the fault stays until "clear" or another injection.
        Inject(path, *fault, number("count", 0));
        return reply(200, Json::object({{"injected", ToString(*fault)}}));
    }
    if (operation == "clear") {
        ClearFaults(parameter("path"));
        return reply(200, Json::object());
    }
    if (operation == "release") {
        // A missing or unreadable id reads as 0, which releases everything that is held.
        const int id = number("id", 0);
        if (id == 0) {
            ReleaseAll();
            return reply(200, Json::object());
        }
        const bool released = Release(id);
        return reply(released ? 200 : 404, Json::object({{"released", released}}));
    }
    if (operation == "clear-log") {
        ClearLog();
        return reply(200, Json::object());
    }
    if (operation == "forced-update") {
        // Leaving out "version" switches the forced update off.
        SetForcedUpdate(parameter("version"), parameter("downUrl"));
        return reply(200, Json::object());
    }
    if (operation == "pay") {
        const bool found = SetPay(parameter("userId"), number("pay", 1));
        return reply(found ? 200 : 404, Json::object({{"found", found}}));
    }
    if (operation == "orders/pay") {
        // Takes the place of the payment itself: afterwards the order can appear in the game's
        // list of paid orders.
        const bool paid = MarkOrderPaid(parameter("orderNo"));
        return reply(paid ? 200 : 404, Json::object({{"paid", paid}}));
    }
    reply(404, Json::object({{"error", "no such control operation"}}));
}

}  // namespace kor::devserver
