/*
 * Loads the player's key and paying flag from storage, reports a changed key to analytics and
 * writes both back on Serialize.
 */
#include "device/User.h"

#include "analytics/Analytics.h"

namespace kor {

User::User(StorageDictionary storage)
    : _storage(std::move(storage)),
      _userKey(_storage.Get(UserKeyKey, "")),
      _isPayingUser(_storage.Get<bool>(IsPayingUserKey, false)) {}

void User::SetUserKey(std::string_view userKey) {
    // Keeps a repeated assignment of the same key from being reported again.
    if (userKey == _userKey) return;
    _userKey = std::string(userKey);
    Analytics::SetFriendCode(_userKey);
}

void User::Serialize() const {
    _storage.Set(UserKeyKey, _userKey);
    _storage.Set(IsPayingUserKey, _isPayingUser);
}

}  // namespace kor
