// The sign-in requests of the authentication kinds.
#include "online/auth/GameSparksDeviceAuthentication.h"
#include "online/auth/GameSparksGameCenterAuthentication.h"
#include "online/auth/GameSparksGooglePlayAuthentication.h"
#include "online/auth/GameSparksUsernameAuthentication.h"
#include "online/backend/KorGameSparksInstance.h"

namespace kor {

void GameSparksDeviceAuthentication::Authenticate(SuccessHandler onSuccess, ErrorHandler onError) {
    BackendRequest request{std::string(BackendRequest::DeviceAuthentication), {}};
    request.Fields.AddString("displayName", "Device");
    request.Fields.AddObject("scriptData", ExtraAuthenticationData());
    SendSignIn(std::move(request), "AuthenticateDevice", std::move(onSuccess), std::move(onError));
}

void GameSparksUsernameAuthentication::Authenticate(SuccessHandler onSuccess, ErrorHandler onError) {
    BackendRequest request{std::string(BackendRequest::Authentication), {}};
    request.Fields.AddString("userName", _userName);
    request.Fields.AddString("password", _password);
    request.Fields.AddObject("scriptData", ExtraAuthenticationData());
    SendSignIn(std::move(request), "AuthenticateUserName", std::move(onSuccess), std::move(onError));
}

void GameSparksUsernameAuthentication::Register(std::string_view displayName, SuccessHandler onSuccess, ErrorHandler onError) {
    if (_instance == nullptr) {
        if (onError) onError(GameSparksException("RegisterUserName", GSError::NoConnection));
        return;
    }
    BackendRequest request{std::string(BackendRequest::Registration), {}};
    request.Fields.AddString("displayName", displayName);
    request.Fields.AddString("userName", _userName);
    request.Fields.AddString("password", _password);
    _instance->Send(std::move(request), [this, alive = AliveToken(), onSuccess = std::move(onSuccess),
                                         onError = std::move(onError)](const BackendResponse& reply) {
        if (alive.expired()) return;
        if (reply.HasErrors()) {
            if (onError) onError(GameSparksException("RegisterUserName", reply));
            return;
        }
        HandleRegistrationResponse(reply, onSuccess, onError);
    });
}

int GameSparksUsernameAuthentication::Utf16Length(std::string_view text) {
    int units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        units += c >= 0xF0 ? 2 : 1;        // four-byte sequences are surrogate pairs
    }
    return units;
}

bool GameSparksUsernameAuthentication::IsValidUsername(std::string_view userName) {
    const int length = Utf16Length(userName);
    return length >= MinUserNameLength && length <= MaxUserNameLength;
}

bool GameSparksUsernameAuthentication::IsValidPassword(std::string_view password) {
    return Utf16Length(password) >= MinPasswordLength;
}

void GameSparksGooglePlayAuthentication::Authenticate(SuccessHandler onSuccess, ErrorHandler onError) {
    BackendRequest request{std::string(BackendRequest::GooglePlayConnect), {}};
    request.Fields.AddString("code", _serverAuthCode);
    request.Fields.AddString("redirectUri", "");
    request.Fields.AddString("displayName", DisplayName());
    request.Fields.AddBoolean("doNotLinkToCurrentPlayer", true);
    request.Fields.AddObject("scriptData", ExtraAuthenticationData());
    SendSignIn(std::move(request), "AuthenticateGooglePlay", std::move(onSuccess), std::move(onError));
}

void GameSparksGameCenterAuthentication::Authenticate(SuccessHandler onSuccess, ErrorHandler onError) {
    BackendRequest request{std::string(BackendRequest::GameCenterConnect), {}};
    request.Fields.AddString("externalPlayerId", _gameCenterId);
    request.Fields.AddString("displayName", DisplayName());
    request.Fields.AddString("publicKeyUrl", _publicKeyUrl);
    request.Fields.AddString("signature", _signature);
    request.Fields.AddString("salt", _salt);
    request.Fields.AddNumber("timestamp", _timestamp);
    request.Fields.AddBoolean("doNotLinkToCurrentPlayer", true);
    request.Fields.AddObject("scriptData", ExtraAuthenticationData());
    SendSignIn(std::move(request), "AuthenticateGameCenter", std::move(onSuccess), std::move(onError));
}

}  // namespace kor
