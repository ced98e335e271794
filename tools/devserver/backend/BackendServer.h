// The game's backend server on loopback: "/gs/request" answers the client's requests (device,
// user-name and registration sign-ins, and the event requests of the account features by event
// key), "/gs/poll" holds a long poll until a message is pushed to the session's player. Requests
// must carry the game's API key and an HMAC-SHA256 of the body made with its secret (the game's
// settings "Backend.ApiKey" and "Backend.ApiSecret", which this server reads too).
//
// The cloud save: a "GetUploadUrlRequest" with the save's metadata answers a one-time upload address
// "/gs/upload/<slot>" that takes the save as a multipart form (field "file"); the save text and the
// player's record (with each device's last push) are then stored in one transaction, and the event
// "CloudStoragePullMetadata" answers the record with the download address "/gs/download/<file>"
// (random names, 128 bits: the address itself is the permission, as for a signed storage address).
// Island files go the same way (BackendIslands).
//
// Control API under "/_control/gs/" (loopback callers only; also members for in-process tests):
// push a script message, send the session-terminated message, inject error replies or malformed
// script data for a request kind or event key, list the accounts, wait for counts of device
// accounts and sign-ins, expire a link code, lock a user name, and list the push switches.
// Request threads call in; one lock guards all state; Shutdown answers every held poll.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devserver/LocalHttpHost.h"
#include "devserver/backend/BackendLeaderboards.h"
#include "devserver/backend/BackendFriends.h"
#include "devserver/backend/BackendIslands.h"
#include "devserver/backend/BackendStore.h"
#include "devserver/storage/SqliteDatabase.h"

namespace kor::devserver {

struct BackendServerOptions {
    // Empty: the game's settings.
    std::string apiKey;
    std::string apiSecret;
    // Used when no shared database is given.
    std::string databasePath = std::string(SqliteDatabase::InMemory);
    // Link codes live this long.
    std::int64_t linkCodeMillis = 15 * 60 * 1000;
    // Longest hold of a poll.
    std::int64_t maxPollMillis = 30000;
    bool log = false;
};

class BackendServer {
public:
    static constexpr std::string_view RequestPath = "/gs/request";
    static constexpr std::string_view PollPath = "/gs/poll";
    static constexpr std::string_view UploadPath = "/gs/upload/";
    static constexpr std::string_view DownloadPath = "/gs/download/";
    // Key of InjectErrors that makes the next uploads answer HTTP 500 without storing anything.
    static constexpr std::string_view UploadInjectionKey = "CloudUpload";
    static constexpr std::int64_t UploadSlotMillis = 10 * 60 * 1000;

    explicit BackendServer(BackendServerOptions options = {}, SqliteDatabase* database = nullptr);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Adds the paths and the control API; before any route that would take "/_control/gs/...".
    void Register(httplib::Server& server);
    // In-process use: a host of its own on loopback; the port, -1 on failure.
    int Start(int port = 0);
    void Stop();
    std::string Url() const;
    // The address the upload and download addresses start with, when the server runs on a host of
    // the caller's (Start sets its own).
    void SetPublicUrl(std::string url);
    void Shutdown();

    // Control.
    // A message to the player's sessions; false for an unknown player.
    bool PushScriptMessage(std::string_view playerId, std::string_view extCode, const nlohmann::json& data);
    // Ends the player's sessions and tells them so.
    bool TerminateSession(std::string_view playerId);
    // The next `count` requests of the kind or event key (0: until cleared) answer these errors.
    void InjectErrors(std::string_view kindOrEventKey, nlohmann::json errors, int count);
    // ... answer success with script data that lacks every expected field.
    void InjectMalformed(std::string_view kindOrEventKey, int count);
    void ClearInjections();
    // Requests of the kind or event key wait unanswered until ReleaseHeld (or the shutdown).
    void HoldReplies(std::string_view kindOrEventKey);
    void ReleaseHeld();
    int DeviceAccountCount();
    // Signs the device in as the player from now on (its own account made first when it has none),
    // as a used link code does; false for an unknown player.
    bool LinkDevice(std::string_view deviceId, std::string_view playerId);
    // Links the newest device account to the player of the oldest one and ends the newest device's
    // sessions, so that its game signs in again as that player (a second installation of one
    // player's, for scripts that cannot know the installations' ids); false with fewer than two.
    bool LinkNewestDeviceToOldest();
    // The player's cloud-save record and its save text.
    std::optional<BackendStore::CloudSave> CloudSaveOf(std::string_view playerId);
    std::optional<std::string> CloudSaveText(std::string_view playerId);
    // Uploads stored since the server started.
    int StoredUploads();
    std::vector<BackendStore::Player> Players();
    // Gives a player ("oldest", "newest" or a player id) that friend code; false when there is no
    // such player or another one has the code.
    bool SetFriendCode(const std::string& player, const std::string& code);
    // Ends the link code (every code when empty) now; how many were valid.
    int ExpireLinkCodes(std::string_view code);
    // The next link code handed out (once) is this one, so that a script on another installation
    // knows what to type; false, and nothing changes, unless it is 1 to 16 upper-case letters and digits.
    bool SetNextLinkCode(std::string_view code);
    // A locked user name's sign-ins answer "DETAILS" = "LOCKED".
    void LockUserName(std::string_view userName, bool locked);
    std::vector<BackendStore::PushSwitch> PushSwitches();
    // Requests answered so far of a kind or event key ("PlayerLinkingLinkAccounts").
    int RequestCount(std::string_view kindOrEventKey);
    // Leaves the player out of the leaderboards (or puts them back); false for an unknown player.
    bool SetCheater(std::string_view playerId, bool cheater);
    // Islands files stored by uploads since the server started.
    int StoredIslandUploads();
    // The player's island pulls answer this "IslandsData" object (none: the file form again);
    // false for an unknown player (by the game's user id).
    bool SetIslandsReply(std::string_view userId, const std::optional<nlohmann::json>& islandsData);
    // The player's islands file holds this text.
    bool SetIslandsFile(std::string_view userId, std::string_view text);
    std::optional<std::string> IslandsFileOf(std::string_view userId);
    // How many players like the player (by the game's user id).
    int LikesOf(std::string_view userId);
    // Time between two gifts of one player to one friend.
    void SetGiftCooldownMillis(std::int64_t millis);
    // Clock of link codes and gift cooldowns (milliseconds since the epoch); none: the system's.
    void SetNowMillis(std::optional<std::int64_t> now);

private:
    struct Injection {
        bool malformed = false;
        nlohmann::json errors;
        int remaining = 0;
    };

    nlohmann::json Handle(const nlohmann::json& request, const std::string& token);
    nlohmann::json SignInReply(const BackendStore::Player& player, bool newPlayer, std::string_view deviceId);
    nlohmann::json HandleEvent(const std::string& eventKey, const nlohmann::json& request,
                               const BackendStore::Player& signedIn, const std::string& token);
    std::optional<Injection> TakeInjection(const std::string& key);
    void Poll(const httplib::Request& request, httplib::Response& response);
    void Upload(const std::string& slot, const httplib::Request& request, httplib::Response& response);
    void Download(const std::string& fileId, httplib::Response& response);
    nlohmann::json UploadUrlReply(const BackendStore::Player& player, const nlohmann::json& request);
    nlohmann::json PullMetadataReply(const BackendStore::Player& player, const std::string& deviceId);
    void ServeControl(const std::string& operation, const httplib::Request& request, httplib::Response& response);
    bool Authorised(const httplib::Request& request) const;
    std::int64_t NowMillis() const;
    static nlohmann::json UserData(const BackendStore::Player& player);
    // A pushed message for every session of the player, under the held lock.
    void QueueScriptMessage(std::int64_t playerKey, std::string_view extCode, const nlohmann::json& data);

    BackendServerOptions _options;
    std::unique_ptr<SqliteDatabase> _ownDatabase;
    std::unique_ptr<BackendStore> _store;
    std::unique_ptr<BackendLeaderboards> _leaderboards;
    std::unique_ptr<BackendFriends> _friends;
    std::unique_ptr<BackendIslands> _islands;
    std::unique_ptr<LocalHttpHost> _host;

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, Injection, std::less<>> _injections;
    // Pushed messages per session token, waiting for its poll; a session that was ended still
    // receives what was queued for it (the session-terminated message).
    std::map<std::string, std::deque<nlohmann::json>, std::less<>> _messages;
    std::optional<std::int64_t> _nowMillis;
    std::string _nextLinkCode;  // empty: a random one
    std::set<std::string, std::less<>> _held;
    int _deviceSignIns = 0;  // answered device sign-ins since the server started
    int _storedUploads = 0;
    std::string _publicUrl;
    std::map<std::string, int, std::less<>> _requestCounts;  // by kind or event key
    bool _shutDown = false;
};

}  // namespace kor::devserver
