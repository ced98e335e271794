// The one-time comparison of the web service's user id kept with the device and the one in the game
// save, as a table: different ids report once and remember it, equal ids leave the flag for the next
// start, a missing id on either side does nothing, and a report made is never made again.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/storage/StorageDictionary.h"
#include "store/analytics/UserIdLogger.h"

namespace kor {
namespace {

void StoreUserId(const StorageDictionary& root, std::optional<std::int64_t> id, bool withDictionary = true) {
    if (!withDictionary) return;
    const StorageDictionary webService = root.GetStorageDict(UserIdLogger::WebServiceKey);
    if (id) webService.Set(UserIdLogger::UserIdKey, *id);
}

TEST(UserIdLoggerTest, ReportsOnlyTwoDifferentStoredIdsAndOnlyOnce) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> deviceId;
        std::optional<std::int64_t> saveId;
        bool saveHasDictionary;
        bool logged;
    };
    const Case cases[] = {
        {"different ids", 42, 77, true, true},
        {"equal ids", 42, 42, true, false},
        {"no save id", 42, std::nullopt, true, false},
        {"no web service in the save", 42, std::nullopt, false, false},
        {"no device id", std::nullopt, 42, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StorageDictionary forever;
        const StorageDictionary game;
        StoreUserId(forever, c.deviceId);
        StoreUserId(game, c.saveId, c.saveHasDictionary);
        UserIdLogger::Log(forever, game);
        EXPECT_EQ(forever.Get<bool>(UserIdLogger::HasLoggedKey, false), c.logged);
        EXPECT_EQ(forever.Contains(UserIdLogger::HasLoggedKey), c.logged);
    }
}

TEST(UserIdLoggerTest, EqualIdsLeaveTheFlagSoTheNextStartComparesAgain) {
    const StorageDictionary forever;
    const StorageDictionary game;
    StoreUserId(forever, 5);
    StoreUserId(game, 5);
    UserIdLogger::Log(forever, game);
    EXPECT_FALSE(forever.Get<bool>(UserIdLogger::HasLoggedKey, false));

    // The save now comes from another id: the next start reports it.
    StoreUserId(game, 6);
    UserIdLogger::Log(forever, game);
    EXPECT_TRUE(forever.Get<bool>(UserIdLogger::HasLoggedKey, false));

}

}  // namespace
}  // namespace kor
