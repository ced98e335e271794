/*
 * Adds a zero "FirstVersion" record to a root that has content but no such key.
 */
#include "foundation/migrations/GameMigratorVersion7.h"

#include <cstdint>

namespace kor {

void GameMigratorVersion7::Migrate(StorageMap& storageRoot) const {
    // Only the key's presence counts: a value already there stays, whatever its kind.
    if (storageRoot.Empty() || storageRoot.Contains("FirstVersion")) return;
    auto version = std::make_shared<StorageMap>();
    version->Set("Major", StorageValue(std::int32_t{0}));
    version->Set("Minor", StorageValue(std::int32_t{0}));
    version->Set("Revision", StorageValue(std::int32_t{0}));
    storageRoot.Set("FirstVersion", StorageValue(std::move(version)));
}

}  // namespace kor
