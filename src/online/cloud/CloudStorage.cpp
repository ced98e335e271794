/*
 * Stamps the local save with ids, time and signing user, uploads it, and pulls the cloud copy's
 * metadata to decide between the two. A save goes through Serialize, then TryPush, which starts
 * the upload or parks it until StartPush's completion callback picks it up. A pull answer goes
 * through ConvertPullReponse and ConflictResolver; the decision sets the push permission and
 * whether later saves are signed. Callbacks that use the storage hold a weak `_alive` token and
 * check it first, because an answer can arrive after the storage is gone.
 */
#include "online/cloud/CloudStorage.h"

#include <algorithm>
#include <random>

#include "analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/crypto/SecureRandom.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "online/auth/GameSparksAuthenticator.h"
#include "online/backend/GameSparksUser.h"
#include "online/backend/GameSparksUtils.h"
#include "online/backend/KorGameSparksInstance.h"
#include "online/backend/KorGameSparksPlatform.h"
#include "online/cloud/RequestCloudStoragePullMetadata.h"

namespace kor {
namespace {

using Solution = ConflictResolver::ConflictSolution;

CloudStorage::GuidSource& Guids() {
    static CloudStorage::GuidSource source;
    return source;
}

// The source is empty until SetGuidSource fills it, and the secure generator is used meanwhile;
// setting an empty function brings that default back.
std::string NewGuid() { return Guids() ? Guids()() : engine::SecureRandom::NewGuid(); }

const GameSparksJsonSchema& PullSchema() {
    static const GameSparksJsonSchema schema = [] {
        GameSparksJsonSchema built;
        built.Field<GSData>(CloudStorage::CloudStorageKey);
        return built;
    }();
    return schema;
}

}  // namespace

void CloudStorage::SetGuidSource(GuidSource source) { Guids() = std::move(source); }

CloudStorage::GuidSource CloudStorage::SeededGuidSource(std::uint64_t seed) {
    // std::function copies its closure, so the generator is shared: every copy of the source
    // continues one sequence instead of restarting it.
    auto generator = std::make_shared<std::mt19937_64>(seed);
    return [generator] {
        static constexpr char Hex[] = "0123456789abcdef";
        std::uint64_t halves[2] = {(*generator)(), (*generator)()};
        // The version (4) and variant (10xx) bits of a random GUID.
        halves[0] = (halves[0] & ~std::uint64_t{0xF000}) | std::uint64_t{0x4000};
        halves[1] = (halves[1] & ~(std::uint64_t{3} << 62)) | (std::uint64_t{2} << 62);
        std::string text;
        for (int i = 0; i < 32; ++i) {
            if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
            const std::uint64_t half = halves[i / 16];
            // Digits come from the high end down: i = 12 shifts by 60 - 48 = 12 and so reads the
            // nibble set to 4 above, while i = 16 starts the second half with a shift of 60 and
            // yields 8, 9, a or b.
            text += Hex[(half >> (60 - 4 * (i % 16))) & 15];
        }
        return text;
    };
}

CloudStorage::CloudStorage(KorGameSparksInstance& instance, KorGameSparksPlatform& platform,
                           GameSparksAuthenticator& authenticator, GameSparksUser& user, RoutineRunner& runner,
                           engine::HttpClient* httpClient)
    : _instance(&instance),
      _platform(&platform),
      _authenticator(&authenticator),
      _user(&user),
      _runner(&runner),
      _httpClient(httpClient) {
    _user->PlayerUnlinkedEvent.Add(Callback<void()>::Bind(this, &CloudStorage::OnPlayerUnlinked));
    _authenticator->AuthenticationChangedEvent.Add(
        AuthenticationChangedEventHandler::Bind(this, &CloudStorage::OnAuthenticationChanged));
    Load();
}

CloudStorage::~CloudStorage() {
    *_alive = false;
    Release();
}

// May run twice, by an explicit call and again from the destructor, so the flag ends the second
// run. It is set first because `_alive` has not expired at this point, and `_released` is then
// what turns late callbacks away.
void CloudStorage::Release() {
    if (_released) return;
    _released = true;
    _user->PlayerUnlinkedEvent.Remove(Callback<void()>::Bind(this, &CloudStorage::OnPlayerUnlinked));
    _authenticator->AuthenticationChangedEvent.Remove(
        AuthenticationChangedEventHandler::Bind(this, &CloudStorage::OnAuthenticationChanged));
    _waitingPush.reset();
    if (_downloadProcess) _downloadProcess->Release();
    _downloadProcess.reset();
    if (_uploadProcess) _uploadProcess->Release();
    _uploadProcess.reset();
}

// Runs at construction and again after LoadSaveText swaps the root. It only reads the root: an id
// made here for a new game is stored by the next Serialize.
void CloudStorage::Load() {
    const StorageDictionary& root = StorageController::CloudStorageRoot();
    _lastSaveGuidSendToFirebase = root.Get(LastSaveGuidSendToFirebaseKey, "");
    _saveGuid = root.Get(SaveGuidKey, "");
    if (_saveGuid.empty()) _saveGuid = NewGuid();
    ReportSaveGuid(_lastSaveGuidSendToFirebase, _saveGuid);
    _saveStateGuid = root.Get(SaveStateGuidKey, "");
    _utcSaveTime = root.GetDateTime(UTCSaveTimeTicksKey, AntiCheatDateTime::UtcNow());
    _signedUserId = root.Get(SignedUserIdKey, "");
}

void CloudStorage::ReportSaveGuid(const std::string& lastReported, const std::string& newGuid) {
    if (lastReported == newGuid) return;
    // A failed report keeps the old id, so the two ids still differ and the next Load tries again.
    _lastSaveGuidSendToFirebase = Analytics::TrySetSaveGuid(newGuid) ? newGuid : lastReported;
}

// Must precede TryPush for the same save: TryPush sends the state id and time set here along with
// the root's text, and the two have to describe the same state.
void CloudStorage::Serialize() {
    _saveStateGuid = NewGuid();
    _utcSaveTime = AntiCheatDateTime::UtcNow();
    const StorageDictionary& root = StorageController::CloudStorageRoot();
    root.Set(SaveGuidKey, _saveGuid);
    root.Set(SaveStateGuidKey, _saveStateGuid);
    root.Set(UTCSaveTimeTicksKey, _utcSaveTime);
    root.Set(LastSaveGuidSendToFirebaseKey, _lastSaveGuidSendToFirebase);
    // A save is signed only while no decision is pending: a game the player has not chosen yet must
    // not be claimed by the account that is signed in now.
    if (_lastResolutionResult != Solution::None) return;
    const std::string& userId = _authenticator->CurrentAuthentication().UserId();
    if (userId.empty()) {
        root.Remove(SignedUserIdKey);
    } else {
        _signedUserId = userId;
        root.Set(SignedUserIdKey, _signedUserId);
    }
}

bool CloudStorage::IsAllowedToPush() const {
    if (_released || !_isAllowedToPush || !_pushBlockingObjects.empty()) return false;
    if (StorageController::StorageWarning() != StorageWarning::None) return false;
    const GameSparksAuthentication& current = _authenticator->CurrentAuthentication();
    // Being signed in is not enough: a save signed by user A is not pushed while user B is signed
    // in, so it does not replace B's cloud copy.
    return current.IsAuthenticated() && current.UserId() == _signedUserId;
}

bool CloudStorage::IsAllowedToPull() const {
    return !_released && _authenticator->CurrentAuthentication().IsAuthenticated();
}

void CloudStorage::TryPush(std::int64_t playerLevel) {
    if (!IsAllowedToPush()) return;
    GSData metadata;
    metadata.AddString(SaveGuidKey, _saveGuid);
    metadata.AddString(SaveStateGuidKey, _saveStateGuid);
    metadata.AddNumber(UTCSaveTimeTicksKey, static_cast<std::int64_t>(_utcSaveTime.Ticks()));
    metadata.AddNumber(PlayerLevelKey, playerLevel);
    metadata.AddObject(GameVersionKey, GameSparksGameVersion(GameSparksGameVersion::Current).ToGSData());
    GSData cloud;
    cloud.AddString("DeviceId", DeviceId());
    cloud.AddObject("Metadata", std::move(metadata));
    GSData upload;
    upload.AddObject(CloudStorageKey, std::move(cloud));
    // The root is turned into text now, not when the upload starts, so a push that has to wait
    // still carries the text that belongs to its metadata.
    Push push{std::move(upload), StorageController::StorageToString(StorageController::CloudStorageRoot())};
    // With A in flight, asking for B and then C leaves C waiting; B is dropped and never sent.
    if (IsPushing()) {
        // The one in flight finishes first; of the pushes waiting for it only the newest matters.
        _waitingPush = std::move(push);
        return;
    }
    StartPush(std::move(push));
}

void CloudStorage::StartPush(Push push) {
    std::weak_ptr<bool> alive = _alive;
    // Runs from the process's last callback: the process has let go of everything by then (its
    // callbacks live on the caller's stack), so it may be dropped here.
    auto next = [this, alive] {
        if (alive.expired() || _released) return;
        _uploadProcess.reset();
        if (!_waitingPush) return;
        Push waiting = std::move(*_waitingPush);
        _waitingPush.reset();
        StartPush(std::move(waiting));
    };
    _uploadProcess = std::make_unique<GameSparksUploadProcess>(
        *_instance, _httpClient, *_runner, std::move(push.Metadata), std::move(push.Text), std::string(PushFileName),
        next, [next](std::string_view errorKey) {
            // A failed upload is logged, not retried, and still calls `next` so that the waiting
            // push gets its turn.
            GameSparksUtils::LogGameSparksError(
                GameSparksException("PushCloudStorage", "Error keys: " + std::string(errorKey), GSError::Other));
            next();
        });
}

void CloudStorage::SendPull(std::function<void(const BackendResponse&)> onAnswer,
                            std::function<void(const BackendResponse&)> onError) {
    RequestCloudStoragePullMetadata request(*_instance, DeviceId());
    request.Send(std::move(onAnswer), std::move(onError));
}

void CloudStorage::Pull() {
    std::weak_ptr<bool> alive = _alive;
    SendPull(
        [this, alive](const BackendResponse& reply) {
            if (!alive.expired() && !_released) OnPullCompleted(reply);
        },
        [](const BackendResponse& reply) { GameSparksUtils::LogGameSparksError(GameSparksException("Cloud Pull", reply)); });
}

std::optional<CloudGameState> CloudStorage::ConvertPullReponse(const BackendResponse& reply) {
    const GSData* script = reply.ScriptData();
    const std::string message = PullSchema().Validate(script);
    if (!message.empty()) {
        engine::Log::Warning("Validation error in ConvertPullReponse: " + message);
        return std::nullopt;
    }
    return CloudGameState::FromGSData(*script->GetGSData(CloudStorageKey));
}

void CloudStorage::OnPullCompleted(const BackendResponse& reply) {
    _lastCloudGameState = ConvertPullReponse(reply);
    // A malformed answer clears the kept cloud state but decides nothing: the permission and the
    // last result stay as they were and no event is sent.
    if (!_lastCloudGameState) return;
    _lastResolutionResult = ConflictResolver::Resolve(LocalGameState(), *_lastCloudGameState);
    // Settled before the event goes out, so a subscriber that calls ConflictResolved from its
    // handler opens pushes without being overwritten here.
    _isAllowedToPush = _lastResolutionResult == Solution::None;
    ConflictResolutionCompleteEvent.Invoke(_lastResolutionResult);
}

engine::Routine CloudStorage::SyncWithServer() {
    if (!IsAllowedToPull()) co_return;
    // Shared, because a reply may come after the routine has timed out and its frame is gone.
    // Either kind of reply ends the wait; without one it lasts 10000 ms, ten seconds, checked once
    // a frame.
    auto received = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = _alive;
    SendPull(
        [this, alive, received](const BackendResponse& reply) {
            *received = true;
            if (!alive.expired() && !_released) OnPullCompleted(reply);
        },
        [received](const BackendResponse& reply) {
            *received = true;
            GameSparksUtils::LogGameSparksError(GameSparksException("Cloud Pull", reply));
        });
    const DateTime deadline = AntiCheatDateTime::UtcNow().AddMilliseconds(static_cast<double>(TimeoutMillis));
    while (!*received && deadline > AntiCheatDateTime::UtcNow()) co_yield engine::NextFrame();
}

void CloudStorage::ForcePull(SuccessHandler onSuccess, ErrorHandler onError) {
    std::weak_ptr<bool> alive = _alive;
    SendPull(
        [this, alive, onSuccess](const BackendResponse& reply) {
            if (alive.expired() || _released) return;
            _lastCloudGameState = ConvertPullReponse(reply);
            // Only the event carries PickCloud; `_lastResolutionResult` keeps its earlier value,
            // so LastResolutionResult does not report this pull.
            ConflictResolutionCompleteEvent.Invoke(Solution::PickCloud);
            if (onSuccess) onSuccess();
        },
        [onError](const BackendResponse& reply) {
            if (onError) onError(GameSparksException("Cloud Pull", reply));
        });
}

void CloudStorage::LoadSaveText(std::string_view text) {
    StorageController::ReplaceGameRootFromString(text);
    // The ids, time and user in memory still belong to the replaced save; without reloading, the
    // next Serialize would write the old save id into the new root. If the replacement throws,
    // this is skipped and the fields keep their values.
    Load();
}

void CloudStorage::LoadLastCloudSaveGame(SuccessHandler onSuccess, std::function<void()> onError) {
    if (!_lastCloudGameState) {
        if (onError) onError();
        return;
    }
    if (!_lastCloudGameState->DownloadUrl.empty()) {
        if (_downloadProcess) _downloadProcess->Cancel();
        std::weak_ptr<bool> alive = _alive;
        auto failed = [this, alive, onError] {
            if (alive.expired()) return;
            if (onError) onError();
        };
        _downloadProcess = std::make_unique<GameSparksDownloadProcess>(
            _httpClient, *_runner, _lastCloudGameState->DownloadUrl,
            [this, alive, onSuccess, failed](const std::string& bytes) {
                if (alive.expired()) return;
                try {
                    LoadSaveText(bytes);
                } catch (const std::exception& error) {
                    engine::Log::Warning(std::string("CloudStorage: the downloaded save does not load: ") + error.what());
                    failed();
                    return;
                }
                // Outside the try, so that an exception from the caller's handler is not mistaken
                // for a save that does not load.
                if (onSuccess) onSuccess();
            },
            failed);
        return;
    }
    try {
        LoadSaveText(_lastCloudGameState->SaveGame);
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("CloudStorage: the cloud save does not load: ") + error.what());
        if (onError) onError();
        return;
    }
    if (onSuccess) onSuccess();
}

// Clearing the result matters as much as opening pushes: Serialize signs a save only while it is
// None, and IsAllowedToPush compares that signature with the signed-in user.
void CloudStorage::ConflictResolved() {
    _isAllowedToPush = true;
    _lastResolutionResult = Solution::None;
}

void CloudStorage::PushPushBlockingObject(const void* owner) { _pushBlockingObjects.push_back(owner); }

bool CloudStorage::IsPushBlockedBy(const void* owner) const {
    return std::find(_pushBlockingObjects.begin(), _pushBlockingObjects.end(), owner) != _pushBlockingObjects.end();
}

void CloudStorage::PopPushBlockingObject(const void* owner) {
    for (auto it = _pushBlockingObjects.begin(); it != _pushBlockingObjects.end(); ++it) {
        if (*it == owner) {
            _pushBlockingObjects.erase(it);
            return;
        }
    }
}

void CloudStorage::ReturnedFromBackground(double secondsInBackground) {
    if (secondsInBackground <= PullAfterSecondsInBackground) return;
    // The cloud copy may have changed in the meantime, so pushes close until a pull decides None
    // or ConflictResolved reopens them. Exactly 60 seconds away does not get here; 60.5 does.
    _isAllowedToPush = false;
    Pull();
}

kor::LocalGameState CloudStorage::LocalGameState() const {
    return kor::LocalGameState(GameSparksGameVersion(GameSparksGameVersion::Current), _signedUserId, _saveGuid,
                               _saveStateGuid);
}

const std::string& CloudStorage::DeviceId() const { return _platform->DeviceId(); }

void CloudStorage::OnAuthenticationChanged(GameSparksAuthentication& /*current*/, GameSparksAuthentication& /*previous*/) {
    // While the flag is off, as it is at first, a change of account neither pulls nor touches the
    // push permission.
    if (!IsAllowedToPull() || !_pullOnAuthenticationChange) return;
    _isAllowedToPush = false;
    Pull();
}

void CloudStorage::OnPlayerUnlinked() { _isAllowedToPush = false; }

}  // namespace kor
