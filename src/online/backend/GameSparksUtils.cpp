/*
 * Filters which backend errors are logged, reads dates from reply data, and keeps the user-name
 * account in the player's storage. Saving encrypts each value and encodes it as Base64 text, and
 * loading undoes these steps in reverse. Both take their folder from AccountStorageFolder and must
 * use the same dictionary and value keys.
 */
#include "online/backend/GameSparksUtils.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/SecureKeyStore.h"
#include "foundation/storage/Lifecycles.h"
#include "foundation/storage/Storage.h"
#include "foundation/values/Base64.h"
#include "online/backend/GameSparksException.h"

namespace kor {

const DateTime GameSparksUtils::Epoch = DateTime::UnixEpoch;

void GameSparksUtils::LogGameSparksError(const GameSparksException* exception) {
    if (exception == nullptr) {
        engine::Log::Error("Can't log a Game Sparks Exception if it's null");
        return;
    }
    if (SharesBit(exception->Error(), GSError::UserOrEnvironmentError)) return;
    engine::Log::Error(exception->ToString());
}

DateTime GameSparksUtils::GetDateTime(std::string_view key, const GSData& data) {
    const GSData::Value* value = nullptr;
    // The scan does not stop at a match, so with duplicate keys the last entry wins. A value held
    // as another type than a 64-bit integer gives Epoch, and so does a stored 0: callers that must
    // tell these apart have to validate first.
    for (const auto& entry : data.BaseData()) {
        if (entry.Key == key) value = &entry.Data;
    }
    if (value == nullptr) return Epoch;
    if (const auto* millis = std::get_if<std::int64_t>(value)) return DateTime::FromUnixTimeMilliseconds(*millis);
    return Epoch;
}

std::string GameSparksUtils::AccountStorageFolder() {
    // An empty text stands for "no folder"; saving and loading both test for it before opening a
    // Storage.
    return Lifecycles::GetPath(StorageLifecycle::Player, Lifecycles::DefaultPlayer).value_or(std::string());
}

bool GameSparksUtils::SaveAccountToStorage(std::string_view username, std::string_view passwordDigest) {
    const engine::SecureKeyStore store = engine::SecureKeyStore::ForApplication();
    // Both values are sealed before the storage is opened, so a failed encryption cannot leave a
    // new name beside an old password.
    const std::optional<std::string> sealedName = store.Encrypt(username);
    const std::optional<std::string> sealedPassword = store.Encrypt(passwordDigest);
    const std::string folder = AccountStorageFolder();
    if (!sealedName || !sealedPassword || folder.empty()) {
        engine::Log::Error("GameSparksUtils: the account cannot be stored securely; it is not stored");
        return false;
    }
    Storage storage(folder);
    const StorageMapPtr account = storage.GetDictionary(AccountStorageKey);
    // Sealed values are raw bytes, so they are stored as Base64 text.
    account->Set(UsernameKey, StorageValue(Base64::Encode(*sealedName)));
    account->Set(PasswordKey, StorageValue(Base64::Encode(*sealedPassword)));
    // The result is that of the save itself, so false can also mean that writing failed after both
    // values were set.
    return storage.Save();
}

GameSparksUtils::StoredAccount GameSparksUtils::LoadAccountFromStorage() {
    StoredAccount result;
    const std::string folder = AccountStorageFolder();
    if (folder.empty()) return result;
    Storage storage(folder);
    const StorageMapPtr account = storage.GetDictionary(AccountStorageKey);
    const engine::SecureKeyStore store = engine::SecureKeyStore::ForApplication();
    // The two values are read independently: one can come back empty while the other is readable,
    // so a caller needs to check both.
    auto read = [&](std::string_view key) {
        const StorageValue* value = account->Find(key);
        const std::string* text = value ? value->AsString() : nullptr;
        std::vector<std::uint8_t> sealed;
        if (text == nullptr || !Base64::TryDecode(*text, sealed)) return std::string();
        // The explicit length keeps zero bytes inside the sealed data from ending the text early.
        const std::optional<std::string> plain =
            store.Decrypt(std::string_view(reinterpret_cast<const char*>(sealed.data()), sealed.size()));
        return plain.value_or(std::string());
    };
    result.Username = read(UsernameKey);
    result.Password = read(PasswordKey);
    return result;
}

}  // namespace kor
