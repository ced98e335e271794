// The client of the publisher's game server: logs the player in (or registers an account) with the
// identity the channel SDK delivered, downloads the save held there, uploads the local save after
// player actions, and creates, lists and claims payment orders. Every request is a JSON POST whose
// query text is AES-encrypted (the upload excepted), sent by a resumable routine.
//
// Each request carries its own callbacks: `done` hears the answer's code as the answer table says
// (1 success, 0 failure, 2 no save stored, 3 forced update; some failures of some requests call
// nothing), `failed` hears that no answer could be read at all (network or HTTP failure, the time
// limit, a body that is no JSON object or has no "code"). A caller never hears an answer to another
// caller's request.
//
// The save upload used throughout the game (ShangChuanCunDang) writes the save at the end of the
// frame every time, and uploads through one coalesced upload: at most one is in flight, and a request
// while one runs marks one more to follow with the state as it then stands, so the newest state is
// always sent last. Every save after a login (the autosave's and the quit's too) gives the save a
// mark "not on the server" (in the device root, so a downloaded save never replaces it), until an
// upload of the newest saved state succeeds, which writes the cleared mark; a failed or timed-out upload
// is sent again at the next player action, on the return to the game and after a back-off, and is
// reported to the error service once per streak of failures. While the mark is set a start keeps the
// local game and uploads it instead of taking the older server save.
//
// Nothing logged holds a token, a user id, the channel's user name or sign, or a save text: answers
// are logged by length and code. The request key is a setting and never logged. The token and the
// channel identity travel only over https (with certificate checks) or to loopback.
//
// An upload freezes the save on the main thread (its binary encoding, with the identity fields) and
// makes the request body from it on a worker (UploadWorker): the Base64 and JSON of a save of
// megabytes stay out of the frame. The request is sent when the body comes back on the main thread;
// until then it counts as in flight, and the coalesced upload as under way.
//
// A plain process-wide singleton. Requests need the application's HTTP client, which the
// application binds at start-up; until then a save upload only warns, once, and saves. Main thread
// only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Settings.h"
#include "foundation/messaging/Callback.h"
#include "foundation/routines/RoutineRunner.h"
#include "publisher/UploadWorker.h"

namespace kor {

// A paid order as the server lists it.
struct PayOrder {
    std::string id;
    std::string goodsCode;
};

class MyGameSever {
public:
    using ResultCallback = Callback<void(int)>;
    using FailureCallback = Callback<void()>;

    // The server's language codes of the three cultures.
    static constexpr std::string_view FarsiLang = "bs";
    static constexpr std::string_view EnglishLang = "en";
    static constexpr std::string_view ChineseLang = "zh";

    // Start-up settings.
    static constexpr std::string_view SeverUrlSetting = "Publisher.Host";
    static constexpr std::string_view DebugLogSetting = "Publisher.DebugLog";
    static constexpr std::string_view ChannelIdSetting = "Publisher.ChannelId";
    static constexpr std::string_view DecryptKeySetting = "Publisher.DecryptKey";
    // Seconds a request may take before it counts as failed.
    static constexpr std::string_view TimeoutSetting = "Publisher.TimeoutSeconds";
    static constexpr double DefaultTimeoutSeconds = 30;
    // The waits before the retries of a failed upload: doubling from the first, never above the last.
    static constexpr double FirstRetrySeconds = 5;
    static constexpr double MaxRetrySeconds = 300;

    // The answer codes.
    static constexpr int CodeFailure = 0;
    static constexpr int CodeSuccess = 1;
    static constexpr int CodeNoSave = 2;
    static constexpr int CodeForcedUpdate = 3;

    // Request numbers and paths.
    static constexpr int RegisterRequest = 0;
    static constexpr int LoginRequest = 1;
    static constexpr int CreateOrderRequest = 2;
    static constexpr int SelectOrderRequest = 3;
    static constexpr int GetRewardsRequest = 4;
    static constexpr int UploadRequest = 5;
    static constexpr int DownloadRequest = 6;
    static constexpr int AccountRequest = 7;
    static constexpr std::string_view RegisterPath = "/Register/Into";
    static constexpr std::string_view LoginPath = "/Login/Into";
    static constexpr std::string_view CreateOrderPath = "/Order/Create";
    static constexpr std::string_view SelectOrderPath = "/Order/Index";
    static constexpr std::string_view GetRewardsPath = "/Order/Goods";
    static constexpr std::string_view UploadPath = "/Home/Upload";
    static constexpr std::string_view DownloadPath = "/Home/Down";
    static constexpr std::string_view AccountPath = "/Register/Account";
    static std::string_view PathOf(int request);

    // The fixed headers of every request.
    static constexpr std::string_view ContentType = "application/json;charset=utf-8";
    static constexpr std::string_view ClearanceHeader = "CLEARANCE";
    static constexpr std::string_view ClearanceValue = "YOUR_TARGET_SERVER";

    // The scene object on which the requests run; it survives scene switches.
    static constexpr std::string_view RunnerName = "MyGameSever";
    // The device-root key of the mark "the newest save is not on the server yet".
    static constexpr std::string_view NotOnServerKey = "PublisherSaveNotOnServer";
    // The device-root key of the user id of the account whose game the local save holds.
    static constexpr std::string_view SaveAccountKey = "PublisherSaveAccount";

    static MyGameSever& Instance() {
        static MyGameSever instance;
        return instance;
    }

    // The base address of the server; every request goes to it followed by the request's path.
    std::string severurl;
    // The "msg" of the last answer that failed.
    std::string errorMsg;
    // The channel login result, sent unchanged to the server.
    std::string UserName;
    std::string LoginTime;
    int RealNameType = 0;
    std::string Sign;
    // The publisher's channel identifier (a setting).
    std::string ChannelID;
    // The debug-log switch: DebugLogError writes nothing while it is off.
    bool log = false;
    // The server's user id, token and payment switch of the last successful login or registration.
    std::string UserID;
    std::string Token;
    int Recharge = 0;
    // The download address of a forced update.
    std::string DownUrl;
    // The order number of the last created order; the paid orders of the last order query.
    std::string orderNo;
    std::vector<PayOrder> payOrders;
    // The save text of the last download that found one.
    std::string CunDang;
    // The generated account of the last account request (memory only).
    std::string RandonUserName;
    std::string RandomUserPass;
    // "zh", "en" or "bs"; empty until the settings set it.
    std::string Lang;
    // Sets Lang to the server's code of a culture identifier ("Farsi", "English",
    // "Chinese_Simplified"); other identifiers leave it unchanged.
    void SetLanguageOfCulture(std::string_view cultureIdentifier);

    // The application's HTTP client (not owned; it must stay alive until it is unbound with null).
    void Bind(engine::HttpClient* httpClient);
    bool IsBound() const { return _httpClient != nullptr; }
    // The bound HTTP client (null before the binding), for the desktop payment stand-in.
    engine::HttpClient* BoundHttpClient() const { return _httpClient; }

    // The requests. `failed` may be empty.
    void UserRegister(std::string_view userName, std::string_view userPass, ResultCallback done,
                      FailureCallback failed = {});
    void UserLogin(ResultCallback done, FailureCallback failed = {});
    void CreateOrder(std::string_view goodsCode, ResultCallback done, FailureCallback failed = {});
    void SelectOrder(ResultCallback done, FailureCallback failed = {});
    void GetRewards(std::string_view orderId, ResultCallback done, FailureCallback failed = {});
    // Uploads the cloud-storage root's save text as it stands (not coalesced; see ShangChuanCunDang).
    void UpLoadFile(ResultCallback done, FailureCallback failed = {});
    void DownFile(ResultCallback done, FailureCallback failed = {});
    void GetAccount(ResultCallback done, FailureCallback failed = {});

    // The save and upload a player action asks for. The save is written at the end of the frame (the
    // action goes on after its request; by the end of the frame it is whole, and all requests of one
    // frame give one save), whatever an upload is doing; the upload is coalesced (see above).
    void ShangChuanCunDang();
    // Whether a save asked for in this frame is still waiting for the end of the frame.
    bool IsSaveDue() const { return _saveDue; }
    // Saves and uploads at once, whatever is under way: for the log-out, which releases the game right
    // after (so it saves also before the client is bound).
    void SaveAndUploadNow();
    // Whether a coalesced upload is under way, and whether another one will follow it.
    bool IsUploadInFlight() const { return _uploadInFlight; }
    bool IsUploadPending() const { return _uploadPending; }
    // The mark: the newest state a player action saved has not reached the server. It holds the user
    // id of the account the save belongs to (empty: no mark).
    bool IsSaveNotOnServer() const;
    std::string SaveNotOnServerUser() const;
    // The account whose game the local save holds (empty: none yet); set when a game starts after a
    // login.
    std::string SaveAccount() const;
    void SetSaveAccount(const std::string& userId) const;
    // A save of the game is being written (any save: the autosave's and the quit's too): after a
    // login it marks the local save as newer than the server's, until an upload of it succeeds.
    void OnSaving();
    // The game came back to the front: a save not on the server is sent now.
    void OnReturnToGame();
    // Send routines under way (each request's, until its answer was acted on).
    // An upload whose body is still being made on the worker counts too.
    int RequestsInFlight() const { return _requestsInFlight + _bodiesInMaking; }
    // Uploads whose body is still being made on the worker (not sent yet).
    int UploadBodiesInMaking() const { return _bodiesInMaking; }
    // Upload failures in a row since the last success.
    int FailedUploadStreak() const { return _failureStreak; }
    // Real time (Time::RealtimeSinceStartup) at which a failed upload is retried; negative when none is
    // planned.
    double RetryAt() const { return _retryAt; }

    // The address of a request: the base address without its final "/"s, then the path.
    static std::string RequestUrl(std::string_view base, std::string_view path);
    // The request encryption: Base64 of the AES-128-ECB (PKCS7) cipher text of the UTF-8 text under the
    // key of the setting; empty when the key is not 16 bytes (logged without the key).
    std::string Encrypt_string(std::string_view text) const;
    // Its inverse; empty when the text does not decrypt.
    std::string Decrypt_string(std::string_view text) const;

    // Writes the text to the log at error level when the debug log is on.
    void DebugLogError(std::string_view text) const;

    // Drops the identity, the results and the upload state (a log-out, and tests); the settings are
    // read again.
    void Reset();

private:
    MyGameSever();

    struct Pending;

    bool CanSend();
    // Every request carries the login token or the channel's login signature: never in the clear
    // across a network. False (and logged) for any address but https or loopback.
    static bool IsSecureAddress(const std::string& url);
    void SendEncrypted(int n, std::string query, ResultCallback done, FailureCallback failed);
    void StartSendPost(int n, std::string body, ResultCallback done, FailureCallback failed,
                       Callback<void(bool)> ended = {});
    // The send routine of every request; `ended` hears whether a code was read.
    engine::Routine SendPost(std::string url, std::string body, int n, ResultCallback done,
                             FailureCallback failed, Callback<void(bool)> ended);
    // Acts on a read answer as the table says; false when it could not be read.
    bool HandleAnswer(int n, const std::string& answer, const ResultCallback& done);
    // Freezes the cloud save and the identity now and sends them once the worker made the body.
    void StartUpload(ResultCallback done, FailureCallback failed, Callback<void(bool)> ended);
    std::string ChannelQuery(bool withVersion) const;
    engine::Routine SaveAtEndOfFrame();
    void StartCoalescedUpload();
    void OnCoalescedUploadEnded(bool succeeded);
    engine::Routine RetryRoutine(double at);
    void SetNotOnServer(bool notOnServer) const;
    RoutineRunner& Runner();

    engine::HttpClient* _httpClient = nullptr;  // not owned
    std::unique_ptr<RoutineRunner> _runner;
    std::string _decryptKey;
    double _timeoutSeconds = DefaultTimeoutSeconds;
    bool _warnedUnbound = false;
    bool _uploadInFlight = false;
    bool _uploadPending = false;
    bool _saveDue = false;
    // The state the in-flight upload carries came from the latest save a player action asked for.
    std::uint64_t _savedGeneration = 0;
    std::uint64_t _uploadingGeneration = 0;
    int _requestsInFlight = 0;
    int _bodiesInMaking = 0;
    // Counts the resets: a body made for an upload asked for before the last one is not sent.
    std::uint64_t _resets = 0;
    std::unique_ptr<UploadWorker> _worker;
    int _failureStreak = 0;
    double _retryAt = -1;
};

}  // namespace kor
