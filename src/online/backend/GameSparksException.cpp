#include "online/backend/GameSparksException.h"

namespace kor {

std::string ErrorToString(GSError error) {
    switch (error) {
        case GSError::InvalidUserDetails: return "Invalid User Details";
        case GSError::NoConnection: return "No Connection";
        case GSError::SchemaValidationError: return "JsonSchema Validation Error";
        case GSError::NotAuthenticated: return "Not authenticated";
        case GSError::ExternalAuthenticationFailed: return "Authentication with external provider failed.";
        default: return "Unknown";
    }
}

GameSparksException::GameSparksException(std::string_view action, std::string_view detail, GSError error)
    : _error(error) {
    _message = "[Kor-GS] Encountered GameSparks error ('" + ErrorToString(error) + "') while doing " +
               std::string(action) + ". " + std::string(detail);
}

GameSparksException::GameSparksException(std::string_view action, const BackendResponse& reply)
    : GameSparksException(action, ResponseToString(reply), ErrorFromResponse(reply)) {
    if (const GSData* errors = reply.Errors()) {
        for (const auto& entry : errors->BaseData()) {
            if (const std::optional<std::string> text = errors->GetString(entry.Key)) _errorTexts.emplace_back(entry.Key, *text);
        }
    }
}

bool GameSparksException::HasErrorText(std::string_view key, std::string_view part) const {
    for (const auto& [name, text] : _errorTexts)
        if (name == key && text.find(part) != std::string::npos) return true;
    return false;
}

GameSparksException::GameSparksException(std::string_view action, GSError error)
    : GameSparksException(action, std::string_view(), error) {}

GameSparksException::GameSparksException(std::string_view action) : GameSparksException(action, GSError::Other) {}

GSError GameSparksException::ErrorFromResponse(const BackendResponse& reply) {
    const GSData* errors = reply.Errors();
    if (errors == nullptr) return GSError::Other;
    auto is = [errors](std::string_view key, std::string_view value) {
        const std::optional<std::string> text = errors->GetString(key);
        return text && *text == value;
    };
    if (is("DETAILS", "UNRECOGNISED")) return GSError::InvalidUserDetails;
    if (is("error", "timeout")) return GSError::NoConnection;
    if (is("authentication", "NOTAUTHORIZED")) return GSError::NotAuthenticated;
    if (is("code", "NOTAUTHENTICATED") || is("signature", "NOTAUTHENTICATED") ||
        is("externalPlayerId", "NOTAUTHENTICATED")) {
        return GSError::ExternalAuthenticationFailed;
    }
    if (errors->ContainsKey("Result")) {
        if (is("Result", "AlreadyLinkedToSameUser")) return GSError::AlreadyLinkedToSameUser;
        if (is("Result", "InvalidCode")) return GSError::InvalidCode;
        return GSError::Other;
    }
    if (is("INVALID_LINKCODE", "No user found")) return GSError::InvalidCode;
    if (is("FriendData", "Invalid friendcode")) return GSError::InvalidCode;
    return GSError::Other;
}

std::string GameSparksException::ResponseToString(const BackendResponse& reply) {
    std::string keys;
    if (const GSData* errors = reply.Errors()) {
        for (const auto& entry : errors->BaseData()) {
            if (!keys.empty()) keys += ", ";
            keys += entry.Key;
        }
    }
    return "Error keys: " + (keys.empty() ? std::string("none") : keys);
}

}  // namespace kor
