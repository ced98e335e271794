/*
 * Sends the link-code, metadata, link and unlink requests and turns their replies into typed
 * results or a GameSparksException. The two look-ups pass the script data through ReadScriptData,
 * which checks it against a schema before a CreateFromResponseData function reads it. Linking and
 * unlinking go through TakeUserData instead, which updates the current authentication before
 * success is announced. Success callbacks first test a weak reference to _alive, because a reply
 * can arrive after the GameSparksUser is destroyed.
 */
#include "online/backend/GameSparksUser.h"

#include <optional>
#include <string>

#include "online/auth/GameSparksAuthenticator.h"
#include "online/backend/BackendResponse.h"
#include "online/backend/GameSparksUtils.h"
#include "online/backend/RequestAcountLinkCode.h"
#include "online/backend/RequestLinkAccounts.h"
#include "online/backend/RequestUnlinkAccount.h"
#include "online/backend/RequestUserGetMetaData.h"

namespace kor {

const GameSparksJsonSchema& GameSparksUser::LinkCode::Schema() {
    // Built on the first call and shared from then on; C++ makes the initialisation of a local
    // static thread-safe. The builder returns a reference, so the static holds its own copy.
    static const GameSparksJsonSchema schema =
        GameSparksJsonSchema().Field<std::string>(CodeKey).Field<std::int64_t>(ExpirationDateKey);
    return schema;
}

GameSparksUser::LinkCode GameSparksUser::LinkCode::CreateFromResponseData(const GSData* data) {
    const std::string invalid = Schema().Validate(data);
    if (!invalid.empty()) throw GameSparksException("LinkCodeFromScriptData", invalid, GSError::SchemaValidationError);
    // The dereference of GetString depends on the check above: the schema requires a string under
    // CodeKey, and a missing one has already thrown.
    return LinkCode{*data->GetString(CodeKey), GameSparksUtils::GetDateTime(ExpirationDateKey, *data)};
}

const GameSparksJsonSchema& GameSparksUser::UserMetaData::Schema() {
    static const GameSparksJsonSchema schema =
        GameSparksJsonSchema().Field<std::string>(DisplayNameKey).Field<std::int32_t>(PlayerLevelKey);
    return schema;
}

GameSparksUser::UserMetaData GameSparksUser::UserMetaData::CreateFromResponseData(const GSData* data) {
    const std::string invalid = Schema().Validate(data);
    if (!invalid.empty()) throw GameSparksException("MetadataFromScriptData", invalid, GSError::SchemaValidationError);
    return UserMetaData{*data->GetString(DisplayNameKey), *data->GetInt(PlayerLevelKey)};
}

const GameSparksJsonSchema& GameSparksUser::RequestLinkCodeSchema() {
    // Embeds a copy of the LinkCode schema, so a bad code inside the reply is refused by the outer
    // check, with LinkCodeKey named in the error text.
    static const GameSparksJsonSchema schema = GameSparksJsonSchema().Field(LinkCodeKey, LinkCode::Schema());
    return schema;
}

const GameSparksJsonSchema& GameSparksUser::GetMetaDataSchema() {
    static const GameSparksJsonSchema schema = GameSparksJsonSchema().Field(MetaDataKey, UserMetaData::Schema());
    return schema;
}

namespace {

// The reply's script data checked against the operation's schema and read by `read`; a reply that
// does not fit, or whose content `read` refuses, goes to the error handler and gives nothing.
template <class Read>
auto ReadScriptData(const BackendResponse& reply, const GameSparksJsonSchema& schema, const char* operation,
                    Read read, const GameSparksUser::ErrorHandler& onError) -> std::optional<decltype(read(nullptr))> {
    const GSData* script = reply.ScriptData();
    // A reply without script data needs no test of its own: Validate answers "data is null" for
    // it, and that text becomes the error's detail.
    const std::string invalid = schema.Validate(script);
    if (!invalid.empty()) {
        if (onError) onError(GameSparksException(operation, invalid, GSError::SchemaValidationError));
        return std::nullopt;
    }
    // The reader may apply its own checks and throw. Catching here turns a refusal into the error
    // callback, so the exception does not escape into the code that delivers the reply. Other
    // exception types pass through.
    try {
        return read(script);
    } catch (const GameSparksException& error) {
        if (onError) onError(error);
        return std::nullopt;
    }
}

}  // namespace

void GameSparksUser::RequestLinkCode(LinkCodeHandler onSuccess, ErrorHandler onError) {
    RequestAcountLinkCode request(*_instance);
    // Holds no ownership: once the GameSparksUser and its _alive pointer are gone, expired() is
    // true and a late success is dropped. The request is a local object, so the callbacks capture
    // copies of their handlers rather than references.
    std::weak_ptr<bool> alive = _alive;
    request.Send(
        [alive, onSuccess, onError](const BackendResponse& reply) {
            if (alive.expired()) return;
            const auto code = ReadScriptData(
                reply, RequestLinkCodeSchema(), "RequestLinkCode",
                [](const GSData* script) { return LinkCode::CreateFromResponseData(script->GetGSData(LinkCodeKey)); },
                onError);
            // An empty result means ReadScriptData has already told the error handler, so nothing
            // more is reported and one reply does not lead to both callbacks.
            if (code && onSuccess) onSuccess(*code);
        },
        [onError](const BackendResponse& reply) {
            // Uses no member of the GameSparksUser, so it needs no alive test and still reports a
            // failure after that object is gone.
            if (onError) onError(GameSparksException("RequestLinkCode", reply));
        });
}

void GameSparksUser::GetMetaData(std::string code, MetaDataHandler onSuccess, ErrorHandler onError) {
    RequestUserGetMetaData request(*_instance, code);
    std::weak_ptr<bool> alive = _alive;
    // The code is copied into the callback, not kept in a member. Two look-ups in flight, for
    // codes A and B, therefore each return their own code with their metadata, in whatever order
    // the replies come.
    request.Send(
        [alive, code, onSuccess, onError](const BackendResponse& reply) {
            if (alive.expired()) return;
            const auto metaData = ReadScriptData(
                reply, GetMetaDataSchema(), "GetMetaData",
                [](const GSData* script) { return UserMetaData::CreateFromResponseData(script->GetGSData(MetaDataKey)); },
                onError);
            if (metaData && onSuccess) onSuccess(code, *metaData);
        },
        [onError](const BackendResponse& reply) {
            if (onError) onError(GameSparksException("GetMetaData", reply));
        });
}

bool GameSparksUser::TakeUserData(const BackendResponse& reply, const ErrorHandler& onError) {
    const GSData* script = reply.ScriptData();
    try {
        // Missing script data is passed on as null, so UpdateUserData alone judges whether the
        // player data fits. Its GameSparksException becomes the error callback and a false result,
        // on which the callers stop.
        _authenticator->CurrentAuthentication().UpdateUserData(script ? script->GetGSData(UserDataKey) : nullptr);
    } catch (const GameSparksException& error) {
        if (onError) onError(error);
        return false;
    }
    return true;
}

void GameSparksUser::LinkPlayer(std::string code, std::function<void()> onSuccess, ErrorHandler onError) {
    RequestLinkAccounts request(*_instance, code);
    std::weak_ptr<bool> alive = _alive;
    request.Send(
        [this, alive, onSuccess, onError](const BackendResponse& reply) {
            // The order matters: TakeUserData uses this object, so the alive test must
            // short-circuit before it. On false the error handler has already been told.
            if (alive.expired() || !TakeUserData(reply, onError)) return;
            if (onSuccess) onSuccess();
        },
        [onError](const BackendResponse& reply) {
            if (onError) onError(GameSparksException("LinkPlayer", reply));
        });
}

void GameSparksUser::UnlinkPlayer(std::function<void()> onSuccess, ErrorHandler onError) {
    RequestUnlinkAccount request(*_instance);
    std::weak_ptr<bool> alive = _alive;
    request.Send(
        [this, alive, onSuccess, onError](const BackendResponse& reply) {
            if (alive.expired() || !TakeUserData(reply, onError)) return;
            // Fired after the authentication holds the new player data, so subscribers and then
            // onSuccess see the state after unlinking.
            PlayerUnlinkedEvent.Invoke();
            if (onSuccess) onSuccess();
        },
        [onError](const BackendResponse& reply) {
            if (onError) onError(GameSparksException("UnlinkPlayer", reply));
        });
}

}  // namespace kor
