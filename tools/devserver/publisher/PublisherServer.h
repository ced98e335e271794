// The publisher's game server on loopback: the eight request paths of the game's publisher client
// with their answer envelope {"code", "msg", "data"}, accounts keyed by the channel identity, a
// token per login, one save per user, "pay" per user, a forced update for a configured version and
// the payment orders, kept in SQLite. Beside them a control API under "/_control/" (loopback callers
// only) reads what was received and injects faults per path; its operations are also members, for
// tests that run the server in-process.
//
// Request threads of the HTTP server call in; one lock guards all state. A held answer waits on it
// until released; Shutdown releases every held answer and holds no more.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/LocalHttpHost.h"
#include "devserver/publisher/PublisherCipher.h"
#include "devserver/publisher/PublisherFault.h"
#include "devserver/publisher/PublisherQuery.h"
#include "devserver/publisher/PublisherStore.h"
#include "devserver/storage/SqliteDatabase.h"

namespace kor::devserver {

struct PublisherServerOptions {
    // The request key; empty: the game's own setting (DefaultAesKey).
    std::string aesKey;
    // Used when the server is given no shared database: a file, or SqliteDatabase::InMemory.
    std::string databasePath = std::string(SqliteDatabase::InMemory);
    // "pay" of a new account: 1 opens payments.
    int defaultPay = 1;
    // A login or registration of this version is answered with the forced update (code 3); empty:
    // none.
    std::string forcedUpdateVersion;
    std::string downUrl = "http://127.0.0.1/kor5-update.apk";
    // A goods code: the first login holds an order of it, paid at the channel while the game was
    // closed (empty: none).
    std::string paidOrderAtFirstLogin;
    // Writes one line per answered request to stderr (path, code and length; never a value).
    bool log = false;
    // Bytes of request bodies, and of save texts, that the control API's records keep at most.
    std::size_t recordBytes = 32u << 20;
};

class PublisherServer {
public:
    // The game's setting that holds the request key; the server takes its default from it, so that
    // the key lives in one place.
    static constexpr std::string_view DecryptKeySetting = "Publisher.DecryptKey";
    static std::string DefaultAesKey();

    // Answer codes.
    static constexpr int CodeFailure = 0;
    static constexpr int CodeSuccess = 1;
    static constexpr int CodeNoSave = 2;
    static constexpr int CodeForcedUpdate = 3;

    static constexpr std::string_view RegisterPath = "/Register/Into";
    static constexpr std::string_view LoginPath = "/Login/Into";
    static constexpr std::string_view CreateOrderPath = "/Order/Create";
    static constexpr std::string_view SelectOrderPath = "/Order/Index";
    static constexpr std::string_view GetRewardsPath = "/Order/Goods";
    static constexpr std::string_view UploadPath = "/Home/Upload";
    static constexpr std::string_view DownloadPath = "/Home/Down";
    static constexpr std::string_view AccountPath = "/Register/Account";

    // The query keys of each encrypted path, in the order the game sends them.
    static std::span<const std::string_view> QueryKeys(std::string_view path);

    struct ReceivedRequest {
        int id = 0;
        std::string path;
        std::string body;
        std::optional<std::string> query;  // the decrypted query text of an encrypted path
        std::optional<PublisherFault> fault;
        int status = 0;  // 0 until answered
        std::optional<int> code;
        bool held = false;
    };
    struct ReceivedUpload {
        int requestId = 0;
        std::string userId;
        std::int64_t generation = 0;
        std::string file;
    };

    // `database` (not owned; may be null) is the shared database of the local servers; without one
    // the server opens options.databasePath itself. Throws on a key that is not 16 bytes or a
    // database that cannot be opened.
    explicit PublisherServer(PublisherServerOptions options = {}, SqliteDatabase* database = nullptr);
    ~PublisherServer();
    PublisherServer(const PublisherServer&) = delete;
    PublisherServer& operator=(const PublisherServer&) = delete;

    // Adds the publisher's paths and the control API to an HTTP server.
    void Register(httplib::Server& server);
    // In-process use: serves on loopback on a host of its own; returns the port (-1 on failure).
    int Start(int port = 0);
    void Stop();
    // The base address the game's client is given ("http://127.0.0.1:port").
    std::string Url() const;
    // Releases every held answer and holds no more (before the HTTP server stops).
    void Shutdown();

    // Control: the fault answers the next `count` requests of the path (0: every one, until cleared).
    void Inject(std::string_view path, PublisherFault fault, int count = 0);
    // Clears the faults of one path (all paths when empty).
    void ClearFaults(std::string_view path = {});
    std::vector<int> HeldRequests() const;
    // Lets one held answer go; false when no such answer is held.
    bool Release(int requestId);
    void ReleaseAll();
    // Waits until `count` requests of the path (any path when empty) were received, at most `limit`.
    bool WaitForRequests(std::string_view path, std::size_t count, std::chrono::milliseconds limit) const;
    // Waits until `count` answers are held, at most `limit`.
    bool WaitForHeld(std::size_t count, std::chrono::milliseconds limit) const;
    // The latest received requests (at most 500, and options.recordBytes of bodies) and accepted
    // uploads (at most 50, and options.recordBytes of save texts), oldest first.
    std::vector<ReceivedRequest> Requests(std::string_view path = {}) const;
    std::vector<ReceivedUpload> Uploads() const;
    void ClearLog();
    // An empty version: no forced update.
    void SetForcedUpdate(std::string version, std::string downUrl);
    bool SetPay(std::string_view userId, int pay);
    bool MarkOrderPaid(std::string_view orderNo);
    // The user's orders that are paid and not claimed.
    std::vector<PublisherStore::Order> PaidOrders(std::string_view userId);
    // The user's claimed orders, oldest first.
    std::vector<PublisherStore::Order> ClaimedOrders(std::string_view userId);
    std::vector<PublisherStore::Account> Accounts();
    std::optional<std::string> SaveOf(std::string_view userId);

    const PublisherCipher& Cipher() const { return _cipher; }

private:
    struct Answer {
        int status = 200;
        std::string body;
        bool drop = false;
        std::optional<int> code;
    };

    void Serve(std::string_view path, const httplib::Request& request, httplib::Response& response);
    // Does the request (under the lock); the answer envelope.
    // `act` false: only decrypts the query (for the record) and does nothing.
    nlohmann::ordered_json Handle(std::string_view path, const std::string& body, int requestId,
                                  std::optional<std::string>& query, bool act);
    nlohmann::ordered_json HandleQuery(std::string_view path, const PublisherQuery& query);
    nlohmann::ordered_json HandleUpload(const std::string& body, int requestId);
    nlohmann::ordered_json LoginAnswer(const PublisherStore::Account& account, const std::string& message);
    std::optional<nlohmann::ordered_json> ForcedUpdate(const PublisherQuery& query) const;
    std::optional<PublisherFault> TakeFault(std::string_view path);
    void ServeControl(const std::string& operation, const httplib::Request& request, httplib::Response& response);

    bool _paidOrderGiven = false;
    PublisherServerOptions _options;
    PublisherCipher _cipher;
    std::unique_ptr<SqliteDatabase> _ownDatabase;
    SqliteDatabase* _database;  // not owned when shared
    std::unique_ptr<PublisherStore> _store;
    std::unique_ptr<LocalHttpHost> _host;

    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    struct InjectedFault {
        PublisherFault fault;
        int remaining;  // 0: until cleared
    };
    std::map<std::string, InjectedFault, std::less<>> _faults;
    std::deque<ReceivedRequest> _requests;
    std::deque<ReceivedUpload> _uploads;
    std::size_t _requestBytes = 0;  // bodies kept in _requests
    std::size_t _uploadBytes = 0;   // save texts kept in _uploads
    std::map<std::string, std::size_t, std::less<>> _receivedCount;
    std::size_t _receivedTotal = 0;
    std::set<int> _held;
    std::set<int> _released;
    int _nextRequestId = 0;
    bool _shutDown = false;
};

}  // namespace kor::devserver
