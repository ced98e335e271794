/*
 * Answers a game client's signed JSON requests over local HTTP, keeps the poll queues that carry
 * messages back, and serves the save files those requests hand out URLs for. A request passes the
 * key and signature check, waits while its key is held, then runs in Handle, which signs players
 * in or passes events on to the friends, islands, leaderboards and store objects. One mutex guards
 * those objects and the counters, queues and injections; one condition variable wakes held
 * requests, polls and the control operation that waits for counts. The public methods lock for
 * themselves, while the private helpers below Handle expect the lock to be held.
 */
#include "devserver/backend/BackendServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "engine/crypto/Hmac.h"
#include "engine/platform/Settings.h"

namespace kor::devserver {
namespace {

using Json = nlohmann::json;

// A refusal of this kind travels in the body: `errors` maps a field or topic to a reason, as in
// {"deviceId": "REQUIRED"}. Handle returns it like any answer, so the HTTP status does not show
// it; only a failed key or signature check sets 401 as well.
Json ErrorReply(Json errors) { return Json{{"@class", ".ErrorResponse"}, {"error", std::move(errors)}}; }

}  // namespace

// Empty credentials are filled from the settings, so options given by the caller win. A database
// passed in stays the caller's and must outlive the server, since the parts built on it keep a
// reference.
BackendServer::BackendServer(BackendServerOptions options, SqliteDatabase* database) : _options(std::move(options)) {
    if (_options.apiKey.empty()) _options.apiKey = engine::Settings::GetString("Backend.ApiKey");
    if (_options.apiSecret.empty()) _options.apiSecret = engine::Settings::GetString("Backend.ApiSecret");
    if (database == nullptr) {
        // The server opens and owns a database only when it was given none; from here on
        // `database` is set in both cases.
        _ownDatabase = SqliteDatabase::Open(_options.databasePath);
        database = _ownDatabase.get();
    }
    // The order matters: friends take references to the store and the leaderboards and islands one
    // to the store, so those must exist first.
    _store = std::make_unique<BackendStore>(*database);
    _leaderboards = std::make_unique<BackendLeaderboards>(*database);
    _friends = std::make_unique<BackendFriends>(*database, *_store, *_leaderboards);
    _islands = std::make_unique<BackendIslands>(*database, *_store);
}

BackendServer::~BackendServer() { Stop(); }

// Routes are registered before the host starts, so no request can meet a server without them. The
// public URL is known only once a port is bound, and a result of 0 or less leaves it as it was.
int BackendServer::Start(int port) {
    _host = std::make_unique<LocalHttpHost>();
    Register(_host->Http());
    const int bound = _host->Start("127.0.0.1", port);
    if (bound > 0) SetPublicUrl(_host->Url());
    return bound;
}

// This is the prefix of the upload and download URLs in later replies. URLs already handed out
// keep the prefix they were built with.
void BackendServer::SetPublicUrl(std::string url) {
    const std::lock_guard<std::mutex> lock(_mutex);
    _publicUrl = std::move(url);
}

// Waiting handlers are let go before the host is stopped: a held request has no time limit of its
// own and would otherwise sit in its handler. With the host reset, a second call, such as the
// destructor's after an explicit Stop, finds nothing left to stop.
void BackendServer::Stop() {
    Shutdown();
    if (_host) {
        _host->Stop();
        _host.reset();
    }
}

// Empty before Start and after Stop, when there is no host.
std::string BackendServer::Url() const { return _host ? _host->Url() : std::string(); }

void BackendServer::Shutdown() {
    {
        // The flag is set under the mutex so that a waiter which has just checked its condition,
        // but is not yet asleep, cannot miss the notification that follows.
        const std::lock_guard<std::mutex> lock(_mutex);
        _shutDown = true;
    }
    _changed.notify_all();
}

// Takes no lock itself, although SetNowMillis writes the same value from other threads: call it
// with `_mutex` held, as the callers here do.
std::int64_t BackendServer::NowMillis() const {
    if (_nowMillis) return *_nowMillis;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool BackendServer::SetCheater(std::string_view playerId, bool cheater) {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _leaderboards->SetCheater(playerId, cheater);
}

// A set time stands still until it is set again; nullopt goes back to the system clock. Link code
// and upload slot expiry are both reckoned from it.
void BackendServer::SetNowMillis(std::optional<std::int64_t> now) {
    const std::lock_guard<std::mutex> lock(_mutex);
    _nowMillis = now;
}

// The signature covers the raw body bytes, so it is checked before parsing: the same JSON written
// with other spacing has another signature. Both headers are compared as exact text, hence the hex
// digits must match in case too.
bool BackendServer::Authorised(const httplib::Request& request) const {
    return request.get_header_value("X-Api-Key") == _options.apiKey &&
           request.get_header_value("X-Signature") == engine::Hmac::Sha256Hex(_options.apiSecret, request.body);
}

void BackendServer::Register(httplib::Server& server) {
    server.Post(std::string(RequestPath), [this](const httplib::Request& request, httplib::Response& response) {
        if (!Authorised(request)) {
            response.status = 401;
            response.set_content(ErrorReply({{"apiKey", "INVALID"}}).dump(), "application/json");
            return;
        }
        // With exceptions off, text that is not JSON gives a discarded value; that is no object,
        // so it falls into the INVALID answer below instead of throwing.
        const Json body = Json::parse(request.body, nullptr, false);
        Json answer;
        if (!body.is_object() || !body.contains("@class") || !body["@class"].is_string()) {
            answer = ErrorReply({{"request", "INVALID"}});
        } else {
            std::unique_lock<std::mutex> lock(_mutex);
            const std::string kind = body["@class"].get<std::string>();
            // Events share one "@class", so they are told apart by their event key: holding
            // "UserGetMetaData" stops that event and leaves other events running.
            const std::string key = kind == "LogEventRequest" ? body.value("eventKey", "") : kind;
            // The wait gives up the mutex, so other requests and ReleaseHeld can run meanwhile.
            // The request is handled only after its release: until then it is not counted, changes
            // nothing, and its token has not been looked up. Shutdown ends the wait too.
            _changed.wait(lock, [&] { return _shutDown || !_held.contains(key); });
            answer = Handle(body, request.get_header_value("X-Auth-Token"));
        }
        if (_options.log) std::fprintf(stderr, "kor5-devserver: backend %s\n", body.value("@class", "?").c_str());
        response.set_content(answer.dump(), "application/json");
    });
    server.Post(std::string(PollPath), [this](const httplib::Request& request, httplib::Response& response) {
        if (!Authorised(request)) {
            response.status = 401;
            return;
        }
        Poll(request, response);
    });
    // The pattern takes exactly 32 lowercase hex digits; any other name after the path does not
    // reach Upload. The group captured is the slot id that UploadUrlReply appended to the URL.
    server.Post(std::string(UploadPath) + "([0-9a-f]{32})", [this](const httplib::Request& request, httplib::Response& response) {
        Upload(request.matches[1], request, response);
    });
    server.Get(std::string(DownloadPath) + "([0-9a-f]{32})", [this](const httplib::Request& request, httplib::Response& response) {
        Download(request.matches[1], response);
    });
    // One handler serves GET and POST, so operations that need no body can be called either way.
    // The caller's address is checked before the operation is looked at.
    auto control = [this](const httplib::Request& request, httplib::Response& response) {
        if (!LocalHttpHost::IsLoopback(request.remote_addr)) {
            response.status = 403;
            return;
        }
        ServeControl(request.matches[1], request, response);
    };
    server.Get(R"(/_control/gs/([a-z-]+))", control);
    server.Post(R"(/_control/gs/([a-z-]+))", control);
}

Json BackendServer::UserData(const BackendStore::Player& player) {
    return Json{{"UserId", player.userId},
                {"DisplayName", player.displayName},
                {"FriendCode", player.friendCode},
                {"IsCheater", player.isCheater}};
}

// Issues a token tied to the device on each call, so it belongs only to a sign-in that has
// succeeded. The client sends the token back in X-Auth-Token, where it names both the player and
// the queue its polls read.
Json BackendServer::SignInReply(const BackendStore::Player& player, bool newPlayer, std::string_view deviceId) {
    const std::string token = _store->IssueToken(player.key, deviceId);
    return Json{{"@class", ".AuthenticationResponse"},
                {"authToken", token},
                {"userId", player.playerId},
                {"displayName", player.displayName},
                {"newPlayer", newPlayer},
                {"scriptData", UserData(player)}};
}

// Counts down uses and removes the entry with the last one: with a count of 2 the first call
// leaves 1, the second erases it, and a third finds nothing. A count of 0 or less is not counted
// down and lasts until it is cleared or replaced.
std::optional<BackendServer::Injection> BackendServer::TakeInjection(const std::string& key) {
    auto it = _injections.find(key);
    if (it == _injections.end()) return std::nullopt;
    // Copied out first, because the next line may erase the entry the iterator points to.
    Injection injection = it->second;
    if (it->second.remaining > 0 && --it->second.remaining == 0) _injections.erase(it);
    return injection;
}

// Expects `_mutex` held and a string "@class", which the route has checked. `token` may be empty;
// the kinds that need a session refuse it when the store finds no player for it.
Json BackendServer::Handle(const Json& request, const std::string& token) {
    const std::string kind = request["@class"].get<std::string>();
    const std::string eventKey = request.value("eventKey", "");
    // Counted before injections and checks, so refused requests count as well. An event is counted
    // under its event key and not under "LogEventRequest".
    ++_requestCounts[kind == "LogEventRequest" ? eventKey : kind];
    std::optional<Injection> injection = TakeInjection(kind == "LogEventRequest" ? eventKey : kind);
    // An injected error replaces the handling altogether, so the request has no effect in the
    // store. A malformed one goes on and is dealt with at the end.
    if (injection && !injection->malformed) return ErrorReply(injection->errors);
    // A missing key and a value that is not a string both read as empty text, which keeps odd
    // input from throwing.
    auto text = [&request](const char* key) {
        return request.contains(key) && request[key].is_string() ? request[key].get<std::string>() : std::string();
    };
    Json answer;
    if (kind == "DeviceAuthenticationRequest") {
        const std::string deviceId = text("deviceId");
        if (deviceId.empty()) return ErrorReply({{"deviceId", "REQUIRED"}});
        bool created = false;
        const BackendStore::Player player = _store->SignInDevice(deviceId, created);
        answer = SignInReply(player, created, deviceId);
        // Counted once the reply is built, then announced, because the "expect" control operation
        // may be waiting for this number.
        ++_deviceSignIns;
        _changed.notify_all();
    } else if (kind == "AuthenticationRequest") {
        // The lock is looked at before the password, so a locked name answers LOCKED whether or
        // not the password fits.
        if (_store->IsUserNameLocked(text("userName"))) return ErrorReply({{"DETAILS", "LOCKED"}});
        const std::optional<BackendStore::Player> player = _store->SignInUserName(text("userName"), text("password"));
        if (!player) return ErrorReply({{"DETAILS", "UNRECOGNISED"}});
        answer = SignInReply(*player, false, text("deviceId"));
    } else if (kind == "RegistrationRequest") {
        const std::optional<BackendStore::Player> player =
            _store->RegisterUserName(text("userName"), text("password"), text("displayName"));
        if (!player) return ErrorReply({{"USERNAME", "TAKEN"}});
        answer = SignInReply(*player, true, text("deviceId"));
    } else if (kind == "GetUploadUrlRequest") {
        const std::optional<BackendStore::Player> player = _store->PlayerOfToken(token);
        if (!player) return ErrorReply({{"authentication", "NOTAUTHORIZED"}});
        answer = UploadUrlReply(*player, request);
    } else if (kind == "LogEventRequest") {
        const std::optional<BackendStore::Player> player = _store->PlayerOfToken(token);
        if (!player) return ErrorReply({{"authentication", "NOTAUTHORIZED"}});
        answer = HandleEvent(eventKey, request, *player, token);
    } else {
        return ErrorReply({{"@class", "UNKNOWN"}});
    }
    // The malformed case keeps the request's effects and only swaps the script data for an empty
    // object, so a client meets a success without the fields it expects. Answers that are errors
    // stay as they are.
    if (injection && injection->malformed && !answer.contains("error")) answer["scriptData"] = Json::object();
    return answer;
}

// Each part is offered the event in turn; friends and islands answer nullopt for a key that is not
// theirs, and the first answer wins. A key that nobody takes ends in the UNKNOWN error at the
// bottom.
Json BackendServer::HandleEvent(const std::string& eventKey, const Json& request, const BackendStore::Player& signedIn,
                                const std::string& token) {
    const std::optional<BackendStore::Player> player = signedIn;
    const std::string deviceId = _store->DeviceOfToken(token);
    const Json ok = Json{{"@class", ".LogEventResponse"}, {"scriptData", Json::object()}};
    auto text = [&request](const char* key) {
        return request.contains(key) && request[key].is_string() ? request[key].get<std::string>() : std::string();
    };
    if (eventKey == "Logout") return ok;
    // Goes to QueueScriptMessage and not to the public PushScriptMessage: the mutex is already
    // held here and is not recursive, so locking it again would hang the server.
    const auto push = [this](std::int64_t playerKey, std::string_view extCode, const Json& data) {
        QueueScriptMessage(playerKey, extCode, data);
    };
    if (std::optional<Json> answer = _friends->HandleEvent(eventKey, request, *player, NowMillis(), push)) return *answer;
    // Asks the friends object directly for the same reason: the server's own LikesOf would lock
    // again. Islands data and leaderboard rows share this one source of likes.
    const auto likesOf = [this](std::string_view userId) { return _friends->LikesOf(userId); };
    if (std::optional<Json> answer = _islands->HandleEvent(eventKey, request, _publicUrl + std::string(DownloadPath), likesOf))
        return *answer;
    if (eventKey == "FriendsGetFriendCode") {
        return Json{{"@class", ".LogEventResponse"}, {"scriptData", {{"FriendCode", player->friendCode}}}};
    }
    if (eventKey == "UserChangeDisplayName") {
        _store->SetDisplayName(player->key, text("DisplayName"));
        return ok;
    }
    if (eventKey == "PlayerLinkingRequestLinkCode") {
        // An absolute time in milliseconds, which the reply also carries: at 1,000,000 with a
        // lifetime of 600,000 the code expires at 1,600,000.
        const std::int64_t expires = NowMillis() + _options.linkCodeMillis;
        // The exchange takes the code preset through SetNextLinkCode and leaves an empty string
        // behind, so a preset serves one request only.
        const std::string code = _store->NewLinkCode(player->key, expires, std::exchange(_nextLinkCode, std::string()));
        return Json{{"@class", ".LogEventResponse"},
                    {"scriptData", {{"LinkCode", {{"Code", code}, {"ExpirationDateMillis", expires}}}}}};
    }
    // Both events start from the code's owner: the first shows whose account the code leads to,
    // the second joins it. An unknown code gives the same error in both.
    if (eventKey == "UserGetMetaData" || eventKey == "PlayerLinkingLinkAccounts") {
        const std::optional<BackendStore::Player> owner = _store->PlayerOfLinkCode(text("LinkCode"), NowMillis());
        if (!owner) return ErrorReply({{"INVALID_LINKCODE", "No user found"}});
        if (eventKey == "UserGetMetaData") {
            // The level comes from the owner's cloud save; a player who has not stored one is
            // shown at level 1.
            const std::optional<BackendStore::CloudSave> save = _store->CloudSaveOf(owner->key);
            return Json{{"@class", ".LogEventResponse"},
                        {"scriptData",
                         {{"MetaData", {{"DisplayName", owner->displayName}, {"PlayerLevel", save ? save->playerLevel : 1}}}}}};
        }
        // Using one's own code is refused before anything changes. The next check is needed
        // because it is the device that gets linked, and a session can lack one.
        if (owner->key == player->key) return ErrorReply({{"Result", "AlreadyLinkedToSameUser"}});
        if (deviceId.empty()) return ErrorReply({{"Result", "NoDevice"}});
        // From here the device belongs to the code's owner, so the reply carries the owner's user
        // data and not that of the player who asked.
        _store->LinkDevice(deviceId, owner->key, token);
        return Json{{"@class", ".LogEventResponse"}, {"scriptData", {{"UserData", UserData(*owner)}}}};
    }
    if (BackendLeaderboards::Handles(eventKey)) {
        // A row can be visited once the backend holds islands of that player to pull; it carries the
        // likes the player has, as a visit's islands data does.
        const BackendLeaderboards::RowFacts facts{
            .Visitable = [this](std::string_view userId) { return _islands->HasIslandsOf(userId); },
            .LikesOf = likesOf};
        return Json{{"@class", ".LogEventResponse"},
                    {"scriptData", _leaderboards->Handle(eventKey, request, player->key, facts)}};
    }
    if (eventKey == "CloudStoragePullMetadata") return PullMetadataReply(*player, text("DeviceId"));
    if (eventKey == "PlayerLinkingUnlinkAccount") {
        // A session without a device has nothing to unlink and gets its own player back. If the
        // store returns no player for the device, the reply also falls back to the signed-in one,
        // so user data is present either way.
        const std::optional<BackendStore::Player> own = deviceId.empty() ? player : _store->UnlinkDevice(deviceId, token);
        return Json{{"@class", ".LogEventResponse"}, {"scriptData", {{"UserData", UserData(own ? *own : *player)}}}};
    }
    if (eventKey == "PushNotificationsToggle") {
        // Only the string "true" turns the switch on. A JSON boolean is not text, reads as empty,
        // and so counts as off.
        _store->SetPushSwitch(player->key, deviceId, text("PushId"), text("Enabled") == "true");
        _changed.notify_all();
        return ok;
    }
    return ErrorReply({{"eventKey", "UNKNOWN"}});
}

// Reserves a slot and answers with a URL ending in its id. The metadata stored with the slot is
// what later tells Upload whose file arrives and whether it is islands data or a cloud save.
Json BackendServer::UploadUrlReply(const BackendStore::Player& player, const Json& request) {
    if (BackendIslands::IsIslandsUpload(request)) {
        const std::int64_t now = NowMillis();
        const std::string slot = _store->NewUploadSlot(player.key, BackendIslands::SlotMetadata(), now, now + UploadSlotMillis);
        return Json{{"@class", ".GetUploadUrlResponse"}, {"url", _publicUrl + std::string(UploadPath) + slot}};
    }
    // Only a cloud save's metadata is taken: its ids, time, level and version, and the device.
    const Json* cloud = nullptr;
    // Each level is tested before it is entered: these are const objects, and indexing a const
    // JSON object with a missing key is undefined.
    if (request.contains("uploadData") && request["uploadData"].is_object() &&
        request["uploadData"].contains("CloudStorage") && request["uploadData"]["CloudStorage"].is_object()) {
        cloud = &request["uploadData"]["CloudStorage"];
    }
    if (cloud == nullptr || !cloud->contains("Metadata") || !(*cloud)["Metadata"].is_object() ||
        !cloud->contains("DeviceId") || !(*cloud)["DeviceId"].is_string()) {
        return ErrorReply({{"uploadData", "INVALID"}});
    }
    const Json& metadata = (*cloud)["Metadata"];
    auto isText = [&metadata](const char* key) { return metadata.contains(key) && metadata[key].is_string(); };
    auto isNumber = [&metadata](const char* key) { return metadata.contains(key) && metadata[key].is_number_integer(); };
    // The types are checked here because Upload reads these fields back with value(), which throws
    // when a stored field has another type than its default.
    if (!isText("SaveGuid") || !isText("SaveStateGuid") || !isNumber("SaveTimeTicks") || !isNumber("PlayerLevel")) {
        return ErrorReply({{"uploadData", "INVALID"}});
    }
    Json kept = metadata;
    // The device id stands beside the metadata in the request, not in it. It is copied in so that
    // one text carries everything Upload needs, and it replaces any "DeviceId" the metadata had.
    kept["DeviceId"] = (*cloud)["DeviceId"];
    const std::int64_t now = NowMillis();
    const std::string slot = _store->NewUploadSlot(player.key, kept.dump(), now, now + UploadSlotMillis);
    return Json{{"@class", ".GetUploadUrlResponse"}, {"url", _publicUrl + std::string(UploadPath) + slot}};
}

// Without a cloud save the reply holds only the user id and name; the missing save fields are how
// a client can tell there is nothing to download.
Json BackendServer::PullMetadataReply(const BackendStore::Player& player, const std::string& deviceId) {
    Json cloud = Json{{"UserId", player.userId}, {"DisplayName", player.displayName}};
    if (const std::optional<BackendStore::CloudSave> save = _store->CloudSaveOf(player.key)) {
        cloud["SaveGuid"] = save->saveGuid;
        cloud["SaveStateGuid"] = save->saveStateGuid;
        cloud["SaveTimeTicks"] = save->saveTimeTicks;
        cloud["PlayerLevel"] = save->playerLevel;
        // The version is stored as JSON text and parsed back here. Text that does not parse to an
        // object leaves the field out instead of failing the whole reply.
        const Json version = Json::parse(save->gameVersion, nullptr, false);
        if (version.is_object()) cloud["GameVersion"] = version;
        // This belongs to the asking device, not to the save, and is empty text when the store has
        // none for it.
        cloud["DeviceLastPushGuid"] = _store->DeviceLastPushGuid(player.key, deviceId).value_or(std::string());
        cloud["DownloadUrl"] = _publicUrl + std::string(DownloadPath) + save->fileId;
    }
    return Json{{"@class", ".LogEventResponse"}, {"scriptData", {{"CloudStorage", cloud}}}};
}

// The file is looked for first, so a request without one uses up neither the slot nor an
// injection.
void BackendServer::Upload(const std::string& slot, const httplib::Request& request, httplib::Response& response) {
    if (!request.has_file("file")) {
        response.status = 400;
        return;
    }
    const std::string text = request.get_file_value("file").content;
    const std::lock_guard<std::mutex> lock(_mutex);
    // An injection of either kind fails the upload with 500. It comes before the slot is taken, so
    // the client can try again with the same URL.
    if (std::optional<Injection> injection = TakeInjection(std::string(UploadInjectionKey))) {
        response.status = 500;
        return;
    }
    const std::optional<BackendStore::UploadSlot> taken = _store->TakeUploadSlot(slot, NowMillis());
    if (!taken) {
        response.status = 404;
        return;
    }
    // Islands files go to their own store and count: they do not raise `_storedUploads`, which
    // stands for cloud saves alone.
    if (BackendIslands::IsIslandsSlot(taken->metadata)) {
        _islands->StoreIslandsFile(taken->playerKey, text);
        _changed.notify_all();
        response.set_content(Json{{"ok", true}}.dump(), "application/json");
        return;
    }
    const Json metadata = Json::parse(taken->metadata, nullptr, false);
    BackendStore::CloudSave save;
    save.saveGuid = metadata.value("SaveGuid", "");
    save.saveStateGuid = metadata.value("SaveStateGuid", "");
    save.saveTimeTicks = metadata.value("SaveTimeTicks", std::int64_t{0});
    save.playerLevel = metadata.value("PlayerLevel", std::int64_t{1});
    // An absent version is kept as an empty object's text, so that PullMetadataReply always has
    // JSON to parse.
    save.gameVersion = metadata.contains("GameVersion") ? metadata["GameVersion"].dump() : std::string("{}");
    save.deviceId = metadata.value("DeviceId", "");
    _store->StoreCloudSave(taken->playerKey, save, text);
    // Raised after the save is stored, and under the same lock, so whoever sees the new count can
    // also read the save.
    ++_storedUploads;
    _changed.notify_all();
    if (_options.log) std::fprintf(stderr, "kor5-devserver: backend cloud save stored (%zu bytes)\n", text.size());
    response.set_content(Json{{"ok", true}}.dump(), "application/json");
}

// Cloud saves and islands files share one download path, so the id is tried in the first store and
// then in the second. The lock covers only the lookup; the text is a copy by the time the response
// is filled.
void BackendServer::Download(const std::string& fileId, httplib::Response& response) {
    std::optional<std::string> text;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        text = _store->CloudFile(fileId);
        if (!text) text = _islands->IslandsFile(fileId);
    }
    if (!text) {
        response.status = 404;
        return;
    }
    response.set_content(std::move(*text), "application/octet-stream");
}

std::optional<BackendStore::CloudSave> BackendServer::CloudSaveOf(std::string_view playerId) {
    const std::lock_guard<std::mutex> lock(_mutex);
    const std::optional<BackendStore::Player> player = _store->FindPlayer(playerId);
    if (!player) return std::nullopt;
    return _store->CloudSaveOf(player->key);
}

// Gives nullopt for an unknown player and for a player without a save, so a caller cannot tell the
// two apart.
std::optional<std::string> BackendServer::CloudSaveText(std::string_view playerId) {
    const std::lock_guard<std::mutex> lock(_mutex);
    const std::optional<BackendStore::Player> player = _store->FindPlayer(playerId);
    if (!player) return std::nullopt;
    const std::optional<BackendStore::CloudSave> save = _store->CloudSaveOf(player->key);
    if (!save) return std::nullopt;
    return _store->CloudFile(save->fileId);
}

bool BackendServer::LinkDevice(std::string_view deviceId, std::string_view playerId) {
    const std::lock_guard<std::mutex> lock(_mutex);
    const std::optional<BackendStore::Player> player = _store->FindPlayer(playerId);
    if (!player || deviceId.empty()) return false;
    bool created = false;
    // Signing in first gives a device the store has not met an account, so there is something to
    // link; whether it was created does not matter here. The link is made without a session, hence
    // the empty token.
    _store->SignInDevice(deviceId, created);
    _store->LinkDevice(deviceId, player->key, std::string_view());
    return true;
}

// With devices A, B and C in the store's order, C is linked to A's player and the sessions of the
// player C had are ended, so its client has to sign in again. Fewer than two devices give false.
bool BackendServer::LinkNewestDeviceToOldest() {
    std::string ownPlayer;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        const std::vector<std::string> devices = _store->DeviceIds();
        if (devices.size() < 2) return false;
        bool created = false;
        const BackendStore::Player oldest = _store->SignInDevice(devices.front(), created);
        const BackendStore::Player newest = _store->SignInDevice(devices.back(), created);
        // Noted before linking, because afterwards the newest device leads to the oldest one's
        // player. The block then closes to free the mutex, which TerminateSession locks itself.
        ownPlayer = newest.playerId;
        _store->LinkDevice(devices.back(), oldest.key, std::string_view());
    }
    return TerminateSession(ownPlayer);
}

int BackendServer::StoredUploads() {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _storedUploads;
}

// A long poll: it returns as soon as a message is queued for the token, or with an empty list when
// the time is up.
void BackendServer::Poll(const httplib::Request& request, httplib::Response& response) {
    const Json body = Json::parse(request.body, nullptr, false);
    std::int64_t wait = body.is_object() && body.contains("waitMillis") && body["waitMillis"].is_number_integer()
                            ? body["waitMillis"].get<std::int64_t>()
                            : 0;
    // A missing or non-integer wait counts as 0, and the rest is cut to the limit: with a limit of
    // 30,000, a wait of 90,000 becomes 30,000 and -5 becomes 0.
    wait = std::clamp<std::int64_t>(wait, 0, _options.maxPollMillis);
    const std::string token = request.get_header_value("X-Auth-Token");
    std::unique_lock<std::mutex> lock(_mutex);
    // Looks the queue up afresh on each wake-up, since entries can be added or erased while the
    // wait has given up the mutex.
    auto queued = [&] {
        auto it = _messages.find(token);
        return it != _messages.end() && !it->second.empty();
    };
    // A poll without a session can hear nothing: it is answered at once, so that the client's next
    // poll, with the session its sign-in brings, is not stuck behind it.
    if (!token.empty()) _changed.wait_for(lock, std::chrono::milliseconds(wait), [&] { return _shutDown || queued(); });
    Json messages = Json::array();
    // The token is not checked against the store, so a session that has just ended can still fetch
    // its termination message. Messages are moved out and the queue erased, so each is handed out
    // once.
    if (auto it = _messages.find(token); it != _messages.end()) {
        for (Json& message : it->second) messages.push_back(std::move(message));
        _messages.erase(it);
    }
    response.set_content(Json{{"messages", messages}}.dump(), "application/json");
}

// For callers that already hold `_mutex`. Each of the player's sessions gets its own copy, as one
// poll empties only its own token's queue; a player without sessions gets nothing, and nothing is
// kept for later.
void BackendServer::QueueScriptMessage(std::int64_t playerKey, std::string_view extCode, const Json& data) {
    for (const std::string& token : _store->TokensOf(playerKey))
        _messages[token].push_back(Json{{"@class", ".ScriptMessage"}, {"extCode", extCode}, {"data", data}});
    _changed.notify_all();
}

int BackendServer::StoredIslandUploads() {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _islands->StoredIslandUploads();
}

bool BackendServer::SetIslandsReply(std::string_view userId, const std::optional<Json>& islandsData) {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _islands->SetIslandsReply(userId, islandsData);
}

bool BackendServer::SetIslandsFile(std::string_view userId, std::string_view text) {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _islands->SetIslandsFile(userId, text);
}

std::optional<std::string> BackendServer::IslandsFileOf(std::string_view userId) {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _islands->IslandsFileOf(userId);
}

int BackendServer::LikesOf(std::string_view userId) {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _friends->LikesOf(userId);
}

void BackendServer::SetGiftCooldownMillis(std::int64_t millis) {
    const std::lock_guard<std::mutex> lock(_mutex);
    _friends->SetGiftCooldownMillis(millis);
}

// The locking counterpart of QueueScriptMessage, for callers outside a request. True means the
// player exists, even if no session was there to receive the message.
bool BackendServer::PushScriptMessage(std::string_view playerId, std::string_view extCode, const Json& data) {
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        const std::optional<BackendStore::Player> player = _store->FindPlayer(playerId);
        if (!player) return false;
        for (const std::string& token : _store->TokensOf(player->key)) {
            _messages[token].push_back(Json{{"@class", ".ScriptMessage"}, {"extCode", extCode}, {"data", data}});
        }
    }
    _changed.notify_all();
    return true;
}

bool BackendServer::TerminateSession(std::string_view playerId) {
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        const std::optional<BackendStore::Player> player = _store->FindPlayer(playerId);
        if (!player) return false;
        // Each session hears it through its own poll; then the sessions end.
        for (const std::string& token : _store->TokensOf(player->key)) {
            _messages[token].push_back(Json{{"@class", ".SessionTerminatedMessage"}});
        }
        // Must come after the loop: the messages are addressed by the player's tokens, which have
        // to be read while the sessions still exist.
        _store->EndSessions(player->key);
    }
    _changed.notify_all();
    return true;
}

// The key is a request kind, an event key or the upload key. A new injection replaces the one
// already set for that key, of either kind, so the two do not add up.
void BackendServer::InjectErrors(std::string_view key, Json errors, int count) {
    const std::lock_guard<std::mutex> lock(_mutex);
    _injections[std::string(key)] = Injection{false, std::move(errors), count};
}

void BackendServer::InjectMalformed(std::string_view key, int count) {
    const std::lock_guard<std::mutex> lock(_mutex);
    _injections[std::string(key)] = Injection{true, Json(), count};
}

// Affects requests that reach the wait from now on; one already being handled finishes as usual.
void BackendServer::HoldReplies(std::string_view key) {
    const std::lock_guard<std::mutex> lock(_mutex);
    _held.emplace(key);
}

// Lets go of every held key at once; there is no release for a single one.
void BackendServer::ReleaseHeld() {
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _held.clear();
    }
    _changed.notify_all();
}

// Held keys stay held; the "clear" control operation therefore calls ReleaseHeld as well.
void BackendServer::ClearInjections() {
    const std::lock_guard<std::mutex> lock(_mutex);
    _injections.clear();
}

int BackendServer::RequestCount(std::string_view kindOrEventKey) {
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto it = _requestCounts.find(kindOrEventKey);
    return it == _requestCounts.end() ? 0 : it->second;
}

int BackendServer::ExpireLinkCodes(std::string_view code) {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _store->ExpireLinkCodes(code, NowMillis());
}

// Accepts 1 to 16 characters from A to Z and 0 to 9: "AB12" passes, "ab12" and "AB-12" do not. A
// refused code leaves an earlier preset in place.
bool BackendServer::SetNextLinkCode(std::string_view code) {
    const auto typable = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    const bool valid = !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), typable);
    if (!valid) return false;
    const std::lock_guard<std::mutex> lock(_mutex);
    _nextLinkCode = code;
    return true;
}

void BackendServer::LockUserName(std::string_view userName, bool locked) {
    const std::lock_guard<std::mutex> lock(_mutex);
    _store->SetUserNameLocked(userName, locked);
}

std::vector<BackendStore::PushSwitch> BackendServer::PushSwitches() {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _store->PushSwitches();
}

int BackendServer::DeviceAccountCount() {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _store->DeviceAccountCount();
}

// "oldest" and "newest" stand for the first and last player in the store's order and fail when
// there are none. Other text is taken as a player id and left to the store to find.
bool BackendServer::SetFriendCode(const std::string& player, const std::string& code) {
    const std::lock_guard<std::mutex> lock(_mutex);
    const std::vector<BackendStore::Player> players = _store->Players();
    std::string playerId = player;
    if (player == "oldest" || player == "newest") {
        if (players.empty()) return false;
        playerId = player == "oldest" ? players.front().playerId : players.back().playerId;
    }
    return _store->SetFriendCode(playerId, code);
}

std::vector<BackendStore::Player> BackendServer::Players() {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _store->Players();
}

// Holds no lock across the operations, because most of them call public methods that lock for
// themselves. The branches that touch the parts directly take the mutex in their own scope.
void BackendServer::ServeControl(const std::string& operation, const httplib::Request& request, httplib::Response& response) {
    // An empty body counts as an empty object, so operations without arguments work; text that is
    // not a JSON object answers 400.
    const Json body = request.body.empty() ? Json::object() : Json::parse(request.body, nullptr, false);
    if (!body.is_object()) {
        response.status = 400;
        return;
    }
    auto text = [&body](const char* key) {
        return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
    };
    // Without a count this is 0, which makes an injection last until "clear".
    const int count = body.contains("count") && body["count"].is_number_integer() ? body["count"].get<int>() : 0;
    bool ok = true;
    Json answer = Json{{"ok", true}};
    if (operation == "push") {
        ok = PushScriptMessage(text("playerId"), text("extCode"), body.contains("data") ? body["data"] : Json::object());
    } else if (operation == "score") {
        // Another player, made with a user-name account of their name, with a posted score.
        const std::lock_guard<std::mutex> lock(_mutex);
        const std::string name = text("displayName");
        // The prefix keeps these names apart from ordinary accounts. A second "score" with the
        // same display name finds the name taken and ends in 409 without posting.
        std::optional<BackendStore::Player> player = _store->RegisterUserName("board:" + name, "-", name);
        ok = player.has_value();
        if (player) {
            const auto number = [&body](const char* key, std::int64_t fallback) {
                return body.contains(key) && body[key].is_number_integer() ? body[key].get<std::int64_t>() : fallback;
            };
            _leaderboards->PostScore(player->key, number("score", 0), number("population", 0), number("level", 1),
                                     std::nullopt);
            answer = Json{{"ok", true}, {"playerId", player->playerId}};
        }
    } else if (operation == "cheater") {
        // Leaving "cheater" out marks the player; when it is given, only true marks, and other
        // values put the player back.
        ok = SetCheater(text("playerId"), !body.contains("cheater") || body["cheater"] == true);
    } else if (operation == "terminate") {
        ok = TerminateSession(text("playerId"));
    } else if (operation == "inject") {
        InjectErrors(text("key"), body.contains("errors") ? body["errors"] : Json{{"error", "injected"}}, count);
    } else if (operation == "malformed") {
        InjectMalformed(text("key"), count);
    } else if (operation == "clear") {
        // Both are needed for a fresh start, since injections and held keys are kept apart.
        ClearInjections();
        ReleaseHeld();
    } else if (operation == "islands-reply") {
        // The player's pulls answer "islandsData" as it is (without it: the file form again).
        ok = SetIslandsReply(text("userId"), body.contains("islandsData") ? std::optional<Json>(body["islandsData"])
                                                                          : std::nullopt);
    } else if (operation == "link-newest") {
        ok = LinkNewestDeviceToOldest();
    } else if (operation == "friend-code") {
        // A script cannot read a player's random friend code, so it gives one a code it knows:
        // "player" is "oldest", "newest" or a player id.
        ok = SetFriendCode(text("player"), text("code"));
    } else if (operation == "hold") {
        HoldReplies(text("key"));
    } else if (operation == "expire-code") {
        // Ends the code (every code without one) now: looking it up or linking with it fails.
        answer = Json{{"expired", ExpireLinkCodes(text("code"))}};
    } else if (operation == "next-link-code") {
        if (!SetNextLinkCode(text("code"))) {
            response.status = 400;
            return;
        }
    } else if (operation == "lock") {
        // A locked user name ("locked": false unlocks it) is refused at sign-in as the service does.
        LockUserName(text("userName"), !body.contains("locked") || body["locked"] != false);
    } else if (operation == "push-switches") {
        Json switches = Json::array();
        for (const auto& entry : PushSwitches()) {
            switches.push_back({{"playerId", entry.playerId},
                                {"deviceId", entry.deviceId},
                                {"pushId", entry.pushId},
                                {"enabled", entry.enabled},
                                {"changes", entry.changes}});
        }
        answer = Json{{"switches", switches}};
    } else if (operation == "accounts") {
        Json players = Json::array();
        for (const auto& player : Players()) {
            players.push_back({{"playerId", player.playerId}, {"userId", player.userId}, {"displayName", player.displayName}});
        }
        answer = Json{{"devices", DeviceAccountCount()}, {"players", players}};
    } else if (operation == "expect") {
        // Waits (10 s at most) until the server holds "devices" device accounts and has answered
        // "signins" device sign-ins (and holds the "uploads", "islands" and "likes" counts), as far
        // as the body names them; 409 when they do not come.
        auto holds = [&] {
            // Locks on each call, so it must be called without the mutex. Counts the body does not
            // name are not compared.
            const std::lock_guard<std::mutex> lock(_mutex);
            if (body.contains("devices") && body["devices"] != _store->DeviceAccountCount()) return false;
            if (body.contains("signins") && body["signins"] != _deviceSignIns) return false;
            // Uploads are met by at least the number named, the other counts only by the exact
            // one: with 3 of each, "uploads": 2 holds while "islands": 2 does not.
            if (body.contains("uploads") && body["uploads"] > _storedUploads) return false;
            if (body.contains("islands") && body["islands"] != _islands->StoredIslandUploads()) return false;
            if (body.contains("likes") && body["likes"] != _friends->LikeCount()) return false;
            return true;
        };
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!holds() && std::chrono::steady_clock::now() < limit) {
            std::unique_lock<std::mutex> lock(_mutex);
            // The short limit makes the loop look again even when a change came between the check
            // and this wait, or came without a notification.
            _changed.wait_for(lock, std::chrono::milliseconds(50));
        }
        // Checked once more because the loop may have ended on time. The lock is taken only after
        // it, as `holds` locks the same mutex.
        ok = holds();
        const std::lock_guard<std::mutex> lock(_mutex);
        // The counts are sent with a 409 too, so a failed wait shows how far the server got.
        answer = Json{{"devices", _store->DeviceAccountCount()},
                      {"signins", _deviceSignIns},
                      {"uploads", _storedUploads},
                      {"islands", _islands->StoredIslandUploads()},
                      {"likes", _friends->LikeCount()}};
    } else {
        response.status = 404;
        return;
    }
    // Operations that found no player or could not be done set `ok` to false and share the status
    // 409; 400 and 404 have returned earlier.
    response.status = ok ? 200 : 409;
    response.set_content(answer.dump(), "application/json");
}

}  // namespace kor::devserver
