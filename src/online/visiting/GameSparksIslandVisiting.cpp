/*
 * Moves island data to and from the backend for visits. A push turns the dictionary into save text
 * and hands it to an upload process. A pull first sends a metadata request; its reply either holds
 * the payload itself or names a file, which is downloaded and reshaped into the same payload, so
 * both ways end in Build. Callbacks can arrive after this object is gone, so each checks a weak
 * pointer to the shared alive flag before it touches any member.
 */
#include "online/visiting/GameSparksIslandVisiting.h"

#include <exception>

#include "foundation/storage/StorageController.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "online/backend/BackendResponse.h"
#include "online/backend/GameSparksException.h"
#include "online/backend/GameSparksJsonSchema.h"
#include "online/cloud/GameSparksDownloadProcess.h"
#include "online/cloud/GameSparksUploadProcess.h"
#include "online/friends/LikeRegistrar.h"
#include "online/visiting/RequestIslandVisitingPullMetadata.h"

namespace kor {

namespace {

constexpr std::string_view PullAction = "IslandVisitingPullMetadata";

// Copies the value of `key` when the file holds it with the expected type; a value of another type
// (or none) is left out, so that the payload schema names it.
template <class T>
void CopyValue(const StorageDictionary& from, std::string_view key, GSData& to) {
    // Checked first so that a missing key stays missing, instead of entering the payload as a
    // default zero or empty text.
    if (!from.Contains(key)) return;
    try {
        const T value = from.Get<T>(key, T{});
        if constexpr (std::is_same_v<T, std::string>)
            to.AddString(key, value);
        else if constexpr (std::is_same_v<T, float>)
            to.AddNumber(key, static_cast<double>(value));
        else
            to.AddNumber(key, value);
    } catch (const std::exception&) {
    }
}

}  // namespace

GameSparksIslandVisiting::GameSparksIslandVisiting(KorGameSparksInstance& instance, RoutineRunner& runner,
                                                   engine::HttpClient* httpClient)
    : _instance(&instance), _runner(&runner), _httpClient(httpClient) {}

// The callbacks test whether the alive flag has expired, which happens once the members are
// destroyed. The flag is declared last and so is the first member to go.
GameSparksIslandVisiting::~GameSparksIslandVisiting() {
    *_alive = false;
    Release();
}

// Each process is told to stop before it is destroyed. With nothing running this does nothing, so
// it may be called repeatedly.
void GameSparksIslandVisiting::Release() {
    if (_downloadProcess) _downloadProcess->Release();
    if (_uploadProcess) _uploadProcess->Release();
    _downloadProcess.reset();
    _uploadProcess.reset();
}

const GameSparksJsonSchema& GameSparksIslandVisiting::NewIslandsDataSchema() {
    // Built on the first call and shared by all later pulls.
    static const GameSparksJsonSchema schema = GameSparksJsonSchema()
                                                   .Field<std::string>(DownloadUrlKey)
                                                   .Field<std::string>(IslandsVisitingData::DisplayNameKey)
                                                   .Field<std::int32_t>(IslandsVisitingData::LikesKey);
    return schema;
}

// Fields are copied one by one, and one that is absent or of the wrong type is skipped without
// stopping the rest: a file with a whole number for the level but text for the housing yields a
// payload with the level and no housing.
GSData GameSparksIslandVisiting::PayloadFromFile(std::string_view saveText, std::int32_t likes,
                                                 const std::string& displayName) {
    const StorageDictionary file = StorageController::StringToStorage(saveText);
    GSData payload;
    if (file.Contains(IslandsVisitingData::IslandsKey)) {
        try {
            // Filled completely before it joins the payload, so if reading the islands throws, the
            // payload gets no islands entry rather than a partial one.
            GSData islands;
            for (const auto& [name, text] : file.GetDictionary<std::string>(IslandsVisitingData::IslandsKey))
                islands.AddString(name, text);
            payload.AddObject(IslandsVisitingData::IslandsKey, std::move(islands));
        } catch (const std::exception&) {
        }
    }
    CopyValue<std::int32_t>(file, IslandsVisitingData::LevelKey, payload);
    CopyValue<float>(file, IslandsVisitingData::LevelProgressKey, payload);
    CopyValue<std::int32_t>(file, IslandsVisitingData::HappinessKey, payload);
    CopyValue<std::int32_t>(file, IslandsVisitingData::PopulationKey, payload);
    CopyValue<std::int32_t>(file, IslandsVisitingData::HousingKey, payload);
    CopyValue<std::int32_t>(file, IslandsVisitingData::EmployeesKey, payload);
    CopyValue<std::int32_t>(file, IslandsVisitingData::JobsKey, payload);
    // These two come from the backend's reply and not from the file, whose own values for them are
    // not read.
    payload.AddNumber(IslandsVisitingData::LikesKey, likes);
    payload.AddString(IslandsVisitingData::DisplayNameKey, displayName);
    return payload;
}

void GameSparksIslandVisiting::PushIslandData(const StorageDictionary& islands, std::function<void()> onSuccess,
                                              ErrorCallback onError) {
    GSData metadata;
    metadata.AddString(GameSparksUploadProcess::UploadTypeKey, UploadType);
    // The callbacks hold the flag weakly; a strong copy would keep it from expiring and defeat
    // their check.
    std::weak_ptr<bool> alive = _alive;
    // Both run from the process's last callback, after it let go of everything: it may be dropped.
    auto succeeded = [this, alive, onSuccess] {
        if (alive.expired()) return;
        // Dropped before the caller is told, because onSuccess may start another push, and a later
        // reset would destroy that new upload.
        _uploadProcess.reset();
        if (onSuccess) onSuccess();
    };
    auto failed = [this, alive, onError](std::string_view errorKey) {
        if (alive.expired()) return;
        _uploadProcess.reset();
        if (onError) onError(GameSparksException("PushIslandData", "Error keys: " + std::string(errorKey), GSError::Other));
    };
    // A push still running gives way to the new one, and its caller hears nothing more.
    if (_uploadProcess) _uploadProcess->Release();
    _uploadProcess = std::make_unique<GameSparksUploadProcess>(*_instance, _httpClient, *_runner, std::move(metadata),
                                                               StorageController::StorageToString(islands),
                                                               std::string(FileName), succeeded, failed);
}

// The last step of both forms of a pull: it ends in exactly one of the two callbacks, provided
// that one is set. The lambda may hold the registrar by reference because it is used during this
// call.
void GameSparksIslandVisiting::Build(LikeRegistrar& likeRegistrar, const std::string& userId, const GSData& payload,
                                     const PullCallback& onSuccess, const ErrorCallback& onError) {
    // Filled by the parser and read only when no data comes back.
    std::string error;
    std::optional<IslandsVisitingData> data = IslandsVisitingData::CreateFromResponseData(
        [&likeRegistrar](const std::string& id, std::int32_t likes) { likeRegistrar.SetLikesForUser(id, likes); },
        userId, payload, AntiCheatDateTime::UtcNow(), error);
    if (!data) {
        if (onError) onError(GameSparksException("IslandsVisitingDataFromScriptData", error, GSError::SchemaValidationError));
        return;
    }
    if (onSuccess) onSuccess(std::move(*data));
}

void GameSparksIslandVisiting::PullIslandData(LikeRegistrar& likeRegistrar, const std::string& userId,
                                              PullCallback onSuccess, ErrorCallback onError) {
    // The reply comes after this function has returned, so the lambdas copy the user id and
    // callbacks. The registrar is kept as a plain pointer and must live until the pull ends.
    std::weak_ptr<bool> alive = _alive;
    LikeRegistrar* likes = &likeRegistrar;
    RequestIslandVisitingPullMetadata request(*_instance, userId);
    request.Send(
        [this, alive, likes, userId, onSuccess, onError](const BackendResponse& reply) {
            if (alive.expired()) return;
            const GSData* script = reply.ScriptData();
            // A reply without script data and one without the islands object fail in the same way.
            const GSData* islands = script != nullptr ? script->GetGSData(IslandsDataKey) : nullptr;
            if (islands == nullptr) {
                if (onError) onError(GameSparksException(PullAction, "", GSError::SchemaValidationError));
                return;
            }
            // The presence of the address key decides the form. Without it the object already is
            // the payload and goes straight to Build, past the schema of the file form.
            if (!islands->ContainsKey(DownloadUrlKey)) {
                Build(*likes, userId, *islands, onSuccess, onError);
                return;
            }
            const std::string message = NewIslandsDataSchema().Validate(islands);
            if (!message.empty()) {
                if (onError) onError(GameSparksException("PullIslandData", message, GSError::SchemaValidationError));
                return;
            }
            // Copied out now, since the download finishes after this reply's callback has ended.
            // The schema has already required both fields.
            const std::int32_t likeCount = islands->GetInt(IslandsVisitingData::LikesKey).value_or(0);
            const std::string displayName = islands->GetString(IslandsVisitingData::DisplayNameKey).value_or("");
            // Only one download is kept: an earlier pull still downloading is stopped, and neither
            // of its callbacks runs.
            if (_downloadProcess) _downloadProcess->Release();
            _downloadProcess = std::make_unique<GameSparksDownloadProcess>(
                _httpClient, *_runner, islands->GetString(DownloadUrlKey).value_or(""),
                [this, alive, likes, userId, likeCount, displayName, onSuccess, onError](const std::string& bytes) {
                    if (alive.expired()) return;
                    // Cleared before Build for the same reason as in a push: onSuccess may start
                    // the next pull, whose download must not be dropped here.
                    _downloadProcess.reset();
                    Build(*likes, userId, PayloadFromFile(bytes, likeCount, displayName), onSuccess, onError);
                },
                [this, alive, onError] {
                    if (alive.expired()) return;
                    _downloadProcess.reset();
                    if (onError) onError(GameSparksException(PullAction, "", GSError::Other));
                });
        },
        [alive, onError](const BackendResponse& reply) {
            // Needs no member of this object, yet still stays silent once the object is gone.
            if (!alive.expired() && onError) onError(GameSparksException(PullAction, reply));
        });
}

}  // namespace kor
