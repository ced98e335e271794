// Helpers of the backend features: the logging filter of their errors, the date reading of reply
// data, and the stored account of the user-name sign-in.
//
// The stored account lives in the player lifecycle's own storage ("Player", dictionary
// "GSAccountStorage"), both values sealed with the installation's key (SecureKeyStore), which is
// kept outside the saves: the password digest is what the service knows as the password, so neither
// it nor the account's name is ever written readable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/values/DateTime.h"
#include "online/GSData.h"

namespace kor {

class GameSparksException;

class GameSparksUtils {
public:
    static const DateTime Epoch;
    static constexpr std::string_view AccountStorageKey = "GSAccountStorage";
    static constexpr std::string_view UsernameKey = "Username";
    static constexpr std::string_view PasswordKey = "Password";

    // Logs the exception's text at error level unless its flags mark a user or environment error;
    // without an exception, logs that it cannot.
    static void LogGameSparksError(const GameSparksException* exception);
    static void LogGameSparksError(const GameSparksException& exception) { LogGameSparksError(&exception); }

    // Epoch plus the milliseconds stored under the key as a 64-bit integer; Epoch itself when the key
    // holds none.
    static DateTime GetDateTime(std::string_view key, const GSData& data);

    struct StoredAccount {
        std::string Username;
        std::string Password;  // the password digest
    };
    // Seals and writes both values into the player's storage (and saves it). False when the key or
    // the storage cannot be had; nothing is written in clear text then.
    static bool SaveAccountToStorage(std::string_view username, std::string_view passwordDigest);
    // The stored values; a missing or unreadable value (sealed with another installation's key,
    // damaged) reads as an empty text.
    static StoredAccount LoadAccountFromStorage();
    // The player lifecycle's storage folder (the persistent data folder's "Storage/Player").
    static std::string AccountStorageFolder();
};

}  // namespace kor
