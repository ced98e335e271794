// The device's player: the friend code the web service assigned and whether the player ever paid.
// Built by the device on its "Device" dictionary; written back when the model serialises.
#pragma once

#include <string>
#include <string_view>

#include "foundation/storage/StorageDictionary.h"

namespace kor {

class User {
public:
    static constexpr std::string_view UserKeyKey = "UserKey";
    static constexpr std::string_view IsPayingUserKey = "IsPayingUser";

    explicit User(StorageDictionary storage);
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // The friend code; empty until the web service assigns one.
    const std::string& UserKey() const { return _userKey; }
    bool IsPayingUser() const { return _isPayingUser; }

    // A new key is kept and reported to the analytics as the friend code; the same key changes nothing.
    void SetUserKey(std::string_view userKey);
    // Never reset.
    void SetPayingUser() { _isPayingUser = true; }

    void Serialize() const;

private:
    StorageDictionary _storage;
    std::string _userKey;
    bool _isPayingUser;
};

}  // namespace kor
