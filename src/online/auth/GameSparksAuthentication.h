// One way of being known to the backend (none, this device, an account, ...) and what the backend
// says of the player signed in that way: player id, the game's user id, display name, friend code,
// cheater flag. Each way of signing in is a subclass; the authenticator holds the current one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "online/GSData.h"
#include "online/backend/BackendResponse.h"
#include "online/backend/GameSparksException.h"
#include "online/backend/GameSparksJsonSchema.h"
#include "online/backend/IBackendClient.h"

namespace kor {

class KorGameSparksInstance;
class KorGameSparksPlatform;
class Settings;

class GameSparksAuthentication {
public:
    // The bool: whether the authentication counts as signed in afterwards.
    using SuccessHandler = std::function<void(bool authenticated)>;
    using ErrorHandler = std::function<void(const GameSparksException& error)>;

    static constexpr std::string_view UserIdKey = "UserId";
    static constexpr std::string_view DisplayNameKey = "DisplayName";
    static constexpr std::string_view FriendCodeKey = "FriendCode";
    static constexpr std::string_view IsCheaterKey = "IsCheater";
    static const GameSparksJsonSchema& AuthenticationResponseSchema();
    static const GameSparksJsonSchema& UserDataSchema();

    virtual ~GameSparksAuthentication() = default;
    GameSparksAuthentication(const GameSparksAuthentication&) = delete;
    GameSparksAuthentication& operator=(const GameSparksAuthentication&) = delete;

    // Evaluated at each call: the client has a signed-in session and it is this authentication's
    // player, so a session the client lost makes it false without any change event.
    virtual bool IsAuthenticated() const;
    // Signs in this way; exactly one of the two handlers runs. Already signed in: true at once.
    virtual void Authenticate(SuccessHandler onSuccess, ErrorHandler onError) = 0;
    virtual void ChangeDisplayName(std::string_view displayName, std::function<void()> onSuccess, ErrorHandler onError);

    const std::string& PlayerId() const { return _playerId; }
    const std::string& UserId() const { return _userId; }
    const std::string& DisplayName() const { return _displayName; }
    bool IsCheater() const { return _isCheater; }
    // The friend code when known; otherwise starts fetching it (one request at a time) and answers
    // "unknown".
    std::string FriendCode();
    void GetFriendCode();

    // "PushId" = the push message token, "PushNotificationsEnabled" = the notifications setting.
    GSData ExtraAuthenticationData() const;
    // After linking or unlinking: the player's data from the backend. Throws GameSparksException
    // (SchemaValidationError) for data of the wrong shape, changing nothing.
    void UpdateUserData(const GSData* data);

    // "<class>: <True|False>. ID: <player id>".
    std::string ToString() const;

protected:
    // `instance` and `platform` are none for the no-authentication object; none is owned.
    GameSparksAuthentication(const Settings* settings, KorGameSparksInstance* instance, const KorGameSparksPlatform* platform,
                             std::string displayName);
    // The usual form: the platform is the instance's.
    GameSparksAuthentication(KorGameSparksInstance& instance, const Settings& settings, std::string displayName);

    virtual const char* ClassName() const = 0;
    // Fills in what the backend said of the player after a sign-in.
    void SetPlayer(std::string playerId, std::string userId, std::string displayName, bool isCheater);
    // Sends a sign-in request (unless already signed in) and handles its reply: `action` names the
    // operation in an error.
    void SendSignIn(BackendRequest request, std::string_view action, SuccessHandler onSuccess, ErrorHandler onError);
    void HandleAuthenticationResponse(const BackendResponse& reply, const SuccessHandler& onSuccess, const ErrorHandler& onError);
    void HandleRegistrationResponse(const BackendResponse& reply, const SuccessHandler& onSuccess, const ErrorHandler& onError) {
        HandleAuthenticationResponse(reply, onSuccess, onError);
    }

    // Weakly held by replies still due, which do nothing once this object is gone.
    std::weak_ptr<bool> AliveToken() const { return _alive; }

    const Settings* _settings;                  // not owned
    KorGameSparksInstance* _instance;           // not owned
    const KorGameSparksPlatform* _platform;     // not owned

private:
    void HandleResponse(const BackendResponse& reply, const std::string& playerId, const SuccessHandler& onSuccess,
                        const ErrorHandler& onError);

    // Replies still due hold it weakly: one that arrives after this object is gone does nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::string _playerId;
    std::string _userId;
    std::string _displayName;
    std::string _friendCode;
    bool _generatingFriendCode = false;
    bool _isCheater = false;
};

}  // namespace kor
