/*
 * Compares two stored user ids and reports a difference to analytics, with a flag in the forever
 * root stopping later reports.
 */
#include "store/analytics/UserIdLogger.h"

#include <cstdint>
#include <optional>

#include "analytics/Analytics.h"
#include "foundation/storage/StorageController.h"

namespace kor {

namespace {
std::optional<std::int64_t> StoredUserId(const StorageDictionary& root) {
    // An absent section or key gives nullopt, which keeps a missing id apart from any stored
    // number.
    if (!root.Contains(UserIdLogger::WebServiceKey)) return std::nullopt;
    const StorageDictionary webService = root.GetStorageDict(UserIdLogger::WebServiceKey);
    if (!webService.Contains(UserIdLogger::UserIdKey)) return std::nullopt;
    return webService.Get<std::int64_t>(UserIdLogger::UserIdKey, -1);
}
}  // namespace

void UserIdLogger::Log() { Log(StorageController::ForeverRoot(), StorageController::GameRoot()); }

void UserIdLogger::Log(const StorageDictionary& foreverRoot, const StorageDictionary& gameRoot) {
    if (foreverRoot.Get<bool>(HasLoggedKey, false)) return;
    const std::optional<std::int64_t> deviceId = StoredUserId(foreverRoot);
    const std::optional<std::int64_t> saveId = StoredUserId(gameRoot);
    // Missing or equal ids leave the flag unset, so a later call compares again and can still
    // report.
    if (!deviceId || !saveId || *deviceId == *saveId) return;
    foreverRoot.Set(HasLoggedKey, true);
    Analytics::LogFriendcodeChanged(*deviceId, *saveId);
}

}  // namespace kor
