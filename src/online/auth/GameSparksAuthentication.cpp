/*
 * Holds who the player is to the backend and fills that in from its replies. A subclass's sign-in
 * goes through SendSignIn, whose reply is checked against a schema before SetPlayer takes over the
 * ids, the name and the cheater flag; UpdateUserData later refreshes all but the player id. Friend
 * code and display name have requests of their own. Handlers that write to this object first test
 * a weak pointer to _alive, so a reply that comes after its destruction leaves it alone.
 */
#include "online/auth/GameSparksAuthentication.h"

#include <memory>

#include "device/Settings.h"
#include "online/backend/GameSparksUtils.h"
#include "online/backend/KorGameSparksInstance.h"
#include "online/backend/KorGameSparksPlatform.h"
#include "online/backend/PushMessageToken.h"
#include "online/backend/RequestGetFriendCode.h"
#include "online/backend/RequestUserChangeDisplayName.h"

namespace kor {

// Built once, on first use. The friend code is not among these fields, so a sign-in reply without
// one is accepted, whereas UserDataSchema lists it.
const GameSparksJsonSchema& GameSparksAuthentication::AuthenticationResponseSchema() {
    static const GameSparksJsonSchema schema = GameSparksJsonSchema()
                                                   .Field<std::string>(UserIdKey)
                                                   .Field<std::string>(DisplayNameKey)
                                                   .Field<bool>(IsCheaterKey);
    return schema;
}

const GameSparksJsonSchema& GameSparksAuthentication::UserDataSchema() {
    static const GameSparksJsonSchema schema = GameSparksJsonSchema()
                                                   .Field<std::string>(UserIdKey)
                                                   .Field<std::string>(DisplayNameKey)
                                                   .Field<std::string>(FriendCodeKey)
                                                   .Field<bool>(IsCheaterKey);
    return schema;
}

GameSparksAuthentication::GameSparksAuthentication(const Settings* settings, KorGameSparksInstance* instance,
                                                   const KorGameSparksPlatform* platform, std::string displayName)
    : _settings(settings), _instance(instance), _platform(platform), _displayName(std::move(displayName)) {}

GameSparksAuthentication::GameSparksAuthentication(KorGameSparksInstance& instance, const Settings& settings,
                                                   std::string displayName)
    : GameSparksAuthentication(&settings, &instance, instance.Platform(), std::move(displayName)) {}

// The check for an empty player id matters before the first sign-in: if the platform's user id
// were empty too, the two would compare equal and pass for a match.
bool GameSparksAuthentication::IsAuthenticated() const {
    return _instance != nullptr && _platform != nullptr && _instance->IsAuthenticated() && !_playerId.empty() &&
           _platform->UserId() == _playerId;
}

std::string GameSparksAuthentication::ToString() const {
    return std::string(ClassName()) + ": " + (IsAuthenticated() ? "True" : "False") + ". ID: " + _playerId;
}

// Leaves the friend code alone; HandleResponse sets that separately.
void GameSparksAuthentication::SetPlayer(std::string playerId, std::string userId, std::string displayName, bool isCheater) {
    _playerId = std::move(playerId);
    _userId = std::move(userId);
    _displayName = std::move(displayName);
    _isCheater = isCheater;
}

// Built anew on each call, so it carries the push token and the setting as they are at that
// moment; without settings, notifications count as disabled.
GSData GameSparksAuthentication::ExtraAuthenticationData() const {
    GSData data;
    data.AddString("PushId", PushMessageToken::Current());
    data.AddBoolean("PushNotificationsEnabled", _settings != nullptr && _settings->NotificationsEnabled());
    return data;
}

// Three ways end here without a request or with its reply: already signed in reports true, no
// instance reports NoConnection, and otherwise the reply decides. The first two call their handler
// before this method returns, so callers must be ready for that.
void GameSparksAuthentication::SendSignIn(BackendRequest request, std::string_view action, SuccessHandler onSuccess,
                                          ErrorHandler onError) {
    if (IsAuthenticated()) {
        if (onSuccess) onSuccess(true);
        return;
    }
    if (_instance == nullptr) {
        if (onError) onError(GameSparksException(action, GSError::NoConnection));
        return;
    }
    // The action is copied into a string because the view it came in may no longer be valid when
    // the reply arrives.
    _instance->Send(std::move(request), [this, alive = std::weak_ptr<bool>(_alive), action = std::string(action),
                                         onSuccess = std::move(onSuccess), onError = std::move(onError)](const BackendResponse& reply) {
        // Has to come before any use of this object; when it has gone, neither handler is called.
        if (alive.expired()) return;
        if (reply.HasErrors()) {
            if (onError) onError(GameSparksException(action, reply));
            return;
        }
        HandleAuthenticationResponse(reply, onSuccess, onError);
    });
}

void GameSparksAuthentication::HandleAuthenticationResponse(const BackendResponse& reply, const SuccessHandler& onSuccess,
                                                            const ErrorHandler& onError) {
    // The player id comes from the reply itself, while the game's own user id is read from its
    // script data.
    HandleResponse(reply, reply.UserId(), onSuccess, onError);
}

void GameSparksAuthentication::HandleResponse(const BackendResponse& reply, const std::string& playerId,
                                              const SuccessHandler& onSuccess, const ErrorHandler& onError) {
    const GSData* script = reply.ScriptData();
    // Everything below relies on this check: the user id and the display name are dereferenced
    // without a further test. On failure the old player data stays as it was.
    const std::string invalid = AuthenticationResponseSchema().Validate(script);
    if (!invalid.empty()) {
        if (onError) onError(GameSparksException("HandleAuthenticationResponse", invalid, GSError::SchemaValidationError));
        return;
    }
    // A reply without a code clears the old one, so the next FriendCode() call starts a fetch
    // instead of returning the code of an earlier player.
    _friendCode = script->GetString(FriendCodeKey).value_or(std::string());
    SetPlayer(playerId, *script->GetString(UserIdKey), *script->GetString(DisplayNameKey),
              script->GetBoolean(IsCheaterKey).value_or(false));
    // Comes after SetPlayer, because IsAuthenticated compares the new player id with the
    // platform's. A well-formed reply can still report false here, when the two differ.
    if (onSuccess) onSuccess(IsAuthenticated());
}

void GameSparksAuthentication::UpdateUserData(const GSData* data) {
    const std::string invalid = UserDataSchema().Validate(data);
    // Thrown before the first assignment, so that the fields are never left half updated.
    if (!invalid.empty()) throw GameSparksException("UpdateUserData", invalid, GSError::SchemaValidationError);
    _userId = *data->GetString(UserIdKey);
    _displayName = *data->GetString(DisplayNameKey);
    _friendCode = *data->GetString(FriendCodeKey);
    _isCheater = data->GetBoolean(IsCheaterKey).value_or(false);
}

// Does not wait for the fetch it starts: the first call gives "unknown", and a later one gives the
// code once the reply has stored it.
std::string GameSparksAuthentication::FriendCode() {
    if (!_friendCode.empty()) return _friendCode;
    GetFriendCode();
    return "unknown";
}

void GameSparksAuthentication::GetFriendCode() {
    if (_generatingFriendCode || _instance == nullptr) return;
    // Set before sending and cleared in both reply handlers, so repeated FriendCode() calls during
    // a fetch send nothing more, and a failed fetch can be tried again.
    _generatingFriendCode = true;
    RequestGetFriendCode request(*_instance);
    request.Send(
        [this, alive = std::weak_ptr<bool>(_alive)](const BackendResponse& reply) {
            if (alive.expired()) return;
            _generatingFriendCode = false;
            const GSData* script = reply.ScriptData();
            const std::optional<std::string> code = script ? script->GetString(FriendCodeKey) : std::nullopt;
            if (!code) {
                GameSparksUtils::LogGameSparksError(GameSparksException(
                    "GetFriendCode", "the reply has no friend code", GSError::FriendCodeGenerationFailed));
                return;
            }
            _friendCode = *code;
        },
        [this, alive = std::weak_ptr<bool>(_alive)](const BackendResponse& reply) {
            if (alive.expired()) return;
            _generatingFriendCode = false;
            const GSData* errors = reply.Errors();
            // An error filed under the friend code key is logged as FriendCodeGenerationFailed
            // with its own text; other errors are logged from the whole reply.
            const std::optional<std::string> detail = errors ? errors->GetString(FriendCodeKey) : std::nullopt;
            if (detail) {
                // The service's own word that it could not make a code.
                GameSparksUtils::LogGameSparksError(
                    GameSparksException("GetFriendCode", *detail, GSError::FriendCodeGenerationFailed));
                return;
            }
            GameSparksUtils::LogGameSparksError(GameSparksException("GetFriendCode", reply));
        });
}

void GameSparksAuthentication::ChangeDisplayName(std::string_view displayName, std::function<void()> onSuccess,
                                                 ErrorHandler onError) {
    if (_instance == nullptr) {
        if (onError) onError(GameSparksException("ChangeDisplayName", GSError::NoConnection));
        return;
    }
    RequestUserChangeDisplayName request(*_instance, displayName);
    request.Send(
        [this, alive = std::weak_ptr<bool>(_alive), name = std::string(displayName),
         onSuccess = std::move(onSuccess)](const BackendResponse&) {
            if (alive.expired()) return;
            // The local name changes only once the backend has accepted it, and before onSuccess,
            // so that handler already sees the new one.
            _displayName = name;
            if (onSuccess) onSuccess();
        },
        [onError](const BackendResponse& reply) {
            // Uses nothing of this object, so it needs no alive check and reports the failure even
            // after the object has gone.
            if (onError) onError(GameSparksException("ChangeDisplayName", reply));
        });
}

}  // namespace kor
