// The player's save in the backend, so that a game can move to another device. Every save is stamped
// here (a save id kept for the game's life, a new state id and the trusted time, the signing user)
// and, when pushes are allowed, pushed after it was written. At start and on every change of the
// signed-in account the cloud copy's metadata is pulled and decided (ConflictResolver); the scene
// resolvers apply the announced decision. A forced pull (after a device link) announces PickCloud.
//
// Pushes never overlap: a push asked for while one is in flight waits for it, and only the newest
// waiting one is sent, so an older save never lands after a newer one.
//
// One per process, owned by GameSparksServer. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/messaging/Event.h"
#include "foundation/values/DateTime.h"
#include "online/backend/GameSparksException.h"
#include "online/backend/GameSparksJsonSchema.h"
#include "online/cloud/CloudGameState.h"
#include "online/cloud/ConflictResolver.h"
#include "online/cloud/GameSparksDownloadProcess.h"
#include "online/cloud/GameSparksUploadProcess.h"
#include "online/cloud/LocalGameState.h"

namespace engine {
class HttpClient;
}

namespace kor {

class GameSparksAuthentication;
class GameSparksAuthenticator;
class GameSparksUser;
class KorGameSparksInstance;
class KorGameSparksPlatform;
class RoutineRunner;

using ConflictResolutionCompleteEventHandler = Callback<void(ConflictResolver::ConflictSolution solution)>;

class CloudStorage {
public:
    static constexpr std::string_view CloudStorageKey = "CloudStorage";
    static constexpr std::string_view SaveDataKey = "SaveData";
    static constexpr std::string_view SaveGuidKey = "SaveGuid";
    static constexpr std::string_view UTCSaveTimeTicksKey = "SaveTimeTicks";
    static constexpr std::string_view SaveStateGuidKey = "SaveStateGuid";
    static constexpr std::string_view SignedUserIdKey = "UserId";
    static constexpr std::string_view PlayerLevelKey = "PlayerLevel";
    static constexpr std::string_view GameVersionKey = "GameVersion";
    static constexpr std::string_view DeviceLastPushGuidKey = "DeviceLastPushGuid";
    static constexpr std::string_view DisplayNameKey = "DisplayName";
    static constexpr std::string_view DownloadUrlKey = "DownloadUrl";
    static constexpr std::string_view LastSaveGuidSendToFirebaseKey = "LastSaveGuidSendToFirebase";
    static constexpr std::string_view PushFileName = "saveData";
    static constexpr double PullAfterSecondsInBackground = 60.0;
    static constexpr std::int64_t TimeoutMillis = 10000;

    using SuccessHandler = std::function<void()>;
    using ErrorHandler = std::function<void(const GameSparksException& error)>;
    // Makes the save and state ids. The default draws them from the system's generator; a scripted
    // run, which must give the same save every time, sets a seeded one.
    using GuidSource = std::function<std::string()>;
    static void SetGuidSource(GuidSource source);
    // Version 4 GUIDs drawn from a generator seeded with `seed`: the same sequence every time.
    static GuidSource SeededGuidSource(std::uint64_t seed);

    // None of the references is owned; all outlive the storage. The HTTP client carries uploads and
    // downloads (none: every transfer fails). Loads the stored keys of the cloud storage root.
    CloudStorage(KorGameSparksInstance& instance, KorGameSparksPlatform& platform, GameSparksAuthenticator& authenticator,
                 GameSparksUser& user, RoutineRunner& runner, engine::HttpClient* httpClient);
    ~CloudStorage();
    CloudStorage(const CloudStorage&) = delete;
    CloudStorage& operator=(const CloudStorage&) = delete;

    // Unsubscribes and drops the transfers in flight; nothing is pushed or pulled afterwards.
    void Release();

    // Stamps the cloud storage root: called on every save before the file is written.
    void Serialize();
    // After every save: pushes the written state with the player's level when pushes are allowed.
    void TryPush(std::int64_t playerLevel);
    // The start-up pull: ends at once when pulling is not allowed, else when the answer came or
    // TimeoutMillis of trusted time have passed (a later answer is still decided).
    engine::Routine SyncWithServer();
    // A pull whose answer is decided and announced; an error is only logged.
    void Pull();
    // After a device link: pulls, keeps the answer (none when malformed) and announces PickCloud
    // without deciding and without touching the push permission, then `onSuccess`; an error reply
    // goes to `onError` instead.
    void ForcePull(SuccessHandler onSuccess, ErrorHandler onError);
    // Replaces the local save by the last pulled cloud game (downloaded when it has an address).
    void LoadLastCloudSaveGame(SuccessHandler onSuccess, std::function<void()> onError);
    // Opens pushes and forgets the decision.
    void ConflictResolved();

    // A list, not a set: an owner pushed twice must be popped twice.
    void PushPushBlockingObject(const void* owner);
    void PopPushBlockingObject(const void* owner);
    bool IsPushBlockedBy(const void* owner) const;
    void EnablePullOnAuthenticationChange() { _pullOnAuthenticationChange = true; }
    void DisablePullOnAuthenticationChange() { _pullOnAuthenticationChange = false; }
    void ReturnedFromBackground(double secondsInBackground);

    bool IsAllowedToPush() const;
    // The permission alone: whether a decision or a resolution opened pushes.
    bool PushesOpen() const { return _isAllowedToPush; }
    bool IsAllowedToPull() const;
    kor::LocalGameState LocalGameState() const;
    const std::string& DeviceId() const;
    const std::optional<CloudGameState>& LastCloudGameState() const { return _lastCloudGameState; }
    ConflictResolver::ConflictSolution LastResolutionResult() const { return _lastResolutionResult; }
    DateTime UTCSaveTime() const { return _utcSaveTime; }
    // Whether an upload is under way, and whether another waits for it.
    bool IsPushing() const { return _uploadProcess != nullptr && !_uploadProcess->IsDone(); }
    bool HasWaitingPush() const { return _waitingPush.has_value(); }

    Event<void(ConflictResolver::ConflictSolution solution)> ConflictResolutionCompleteEvent;
    // Expires with the storage: a subscriber that may outlive it (a scene's resolver, whose scene may
    // go after the model) checks it before unsubscribing.
    std::weak_ptr<bool> LifeToken() const { return _alive; }

    // The answer's "CloudStorage" as a state; none (and the message logged) when it does not validate.
    static std::optional<CloudGameState> ConvertPullReponse(const BackendResponse& reply);

private:
    struct Push {
        GSData Metadata;
        std::string Text;
    };

    void Load();
    void ReportSaveGuid(const std::string& lastReported, const std::string& newGuid);
    void OnPullCompleted(const BackendResponse& reply);
    void SendPull(std::function<void(const BackendResponse&)> onAnswer, std::function<void(const BackendResponse&)> onError);
    void StartPush(Push push);
    void LoadSaveText(std::string_view text);
    void OnAuthenticationChanged(GameSparksAuthentication& current, GameSparksAuthentication& previous);
    void OnPlayerUnlinked();

    KorGameSparksInstance* _instance;            // not owned
    KorGameSparksPlatform* _platform;            // not owned
    GameSparksAuthenticator* _authenticator;     // not owned
    GameSparksUser* _user;                       // not owned
    RoutineRunner* _runner;                      // not owned
    engine::HttpClient* _httpClient;             // not owned; may be null

    std::string _saveGuid;
    std::string _saveStateGuid;
    std::string _signedUserId;
    DateTime _utcSaveTime;
    std::string _lastSaveGuidSendToFirebase;
    std::vector<const void*> _pushBlockingObjects;
    bool _isAllowedToPush = false;
    bool _pullOnAuthenticationChange = false;
    std::unique_ptr<GameSparksUploadProcess> _uploadProcess;
    std::optional<Push> _waitingPush;
    std::unique_ptr<GameSparksDownloadProcess> _downloadProcess;
    std::optional<CloudGameState> _lastCloudGameState;
    ConflictResolver::ConflictSolution _lastResolutionResult = ConflictResolver::ConflictSolution::None;
    bool _released = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
