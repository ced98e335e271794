// The backend calls about the player's account beyond signing in: a short-lived link code of the
// signed-in account (read off the old device), the display name and level of the account behind a
// code (shown on the new device before it links), linking this device to that account, and
// unlinking it again (before a user-name or Game Center sign-in replaces the device's own player).
// Linking and unlinking refresh the current authentication's player data from the service's answer.
// Calls may overlap, each with its own callbacks; every answer comes on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/messaging/Event.h"
#include "foundation/values/DateTime.h"
#include "online/GSData.h"
#include "online/backend/GameSparksException.h"
#include "online/backend/GameSparksJsonSchema.h"

namespace kor {

class BackendResponse;
class GameSparksAuthenticator;
class KorGameSparksInstance;

using PlayerUnlinkedEventHandler = Callback<void()>;

class GameSparksUser {
public:
    static constexpr std::string_view LinkCodeKey = "LinkCode";
    static constexpr std::string_view MetaDataKey = "MetaData";
    static constexpr std::string_view UserDataKey = "UserData";

    // A code that links another device to the signed-in account until it expires.
    struct LinkCode {
        static constexpr std::string_view CodeKey = "Code";
        static constexpr std::string_view ExpirationDateKey = "ExpirationDateMillis";
        static const GameSparksJsonSchema& Schema();
        // Throws GameSparksException ("LinkCodeFromScriptData", SchemaValidationError) for data that
        // does not match the schema.
        static LinkCode CreateFromResponseData(const GSData* data);

        std::string Code;
        DateTime ExpirationDate;  // UTC
    };

    // What the new device shows of the account behind a code before it links.
    struct UserMetaData {
        static constexpr std::string_view DisplayNameKey = "DisplayName";
        static constexpr std::string_view PlayerLevelKey = "PlayerLevel";
        static const GameSparksJsonSchema& Schema();
        // Throws GameSparksException ("MetadataFromScriptData", SchemaValidationError).
        static UserMetaData CreateFromResponseData(const GSData* data);

        std::string DisplayName;
        std::int32_t PlayerLevel = 0;
    };

    using ErrorHandler = std::function<void(const GameSparksException& error)>;
    using LinkCodeHandler = std::function<void(const LinkCode& code)>;
    using MetaDataHandler = std::function<void(const std::string& code, const UserMetaData& metaData)>;

    static const GameSparksJsonSchema& RequestLinkCodeSchema();
    static const GameSparksJsonSchema& GetMetaDataSchema();

    // Neither is owned; both outlive the user.
    GameSparksUser(KorGameSparksInstance& instance, GameSparksAuthenticator& authenticator)
        : _instance(&instance), _authenticator(&authenticator) {}
    ~GameSparksUser() { *_alive = false; }
    GameSparksUser(const GameSparksUser&) = delete;
    GameSparksUser& operator=(const GameSparksUser&) = delete;

    KorGameSparksInstance& Instance() const { return *_instance; }

    // A new code of the signed-in account.
    void RequestLinkCode(LinkCodeHandler onSuccess, ErrorHandler onError);
    // The account behind the code; the success hands the code back unchanged, so that several
    // look-ups may run at once. An unknown code is an InvalidCode error.
    void GetMetaData(std::string code, MetaDataHandler onSuccess, ErrorHandler onError);
    // This device now belongs to the account behind the code; the reply's "UserData" becomes the
    // current authentication's player data (an invalid one is an error, the data stays).
    void LinkPlayer(std::string code, std::function<void()> onSuccess, ErrorHandler onError);
    // Detaches this device from the account it shares. A reply without valid "UserData" is an error
    // (SchemaValidationError) and fires no event; otherwise PlayerUnlinkedEvent, then onSuccess.
    void UnlinkPlayer(std::function<void()> onSuccess, ErrorHandler onError);

    Event<void()> PlayerUnlinkedEvent;

private:
    // Takes the player data a link or unlink answers with into the current authentication; false
    // (after telling the error handler) when the answer's data does not fit.
    bool TakeUserData(const BackendResponse& reply, const ErrorHandler& onError);

    KorGameSparksInstance* _instance;         // not owned
    GameSparksAuthenticator* _authenticator;  // not owned
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
