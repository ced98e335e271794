// Bit flags of a failed backend operation: what went wrong, so that callers decide whether a player
// sees a message and whether it is logged.
#pragma once

#include <string>

namespace kor {

enum class GSError : int {
    None = 0,
    Other = 1,
    InvalidUserDetails = 2,
    NoConnection = 4,
    SchemaValidationError = 8,
    NotAuthenticated = 16,
    ExternalAuthenticationFailed = 32,
    AlreadyLinkedToSameUser = 64,
    InvalidCode = 128,
    // The player's or the environment's doing, not the game's: never logged as an error.
    UserOrEnvironmentError = 230,
    // The service failed to make a friend code (a bit of its own plus SchemaValidationError's).
    FriendCodeGenerationFailed = 264,
};

constexpr bool SharesBit(GSError a, GSError b) { return (static_cast<int>(a) & static_cast<int>(b)) != 0; }

// The error's text in exception messages; "Unknown" for every value without one of its own.
std::string ErrorToString(GSError error);

}  // namespace kor
