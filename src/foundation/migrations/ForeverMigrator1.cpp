/*
 * Wraps the dictionary stored under ServerGifts/Undelivered in a new record, as its Currencies
 * entry; when either level is absent or not a dictionary, nothing changes.
 */
#include "foundation/migrations/ForeverMigrator1.h"

#include "foundation/storage/StorageList.h"

namespace kor {

void ForeverMigrator1::Migrate(StorageMap& storageRoot) const {
    StorageValue* gifts = storageRoot.Find("ServerGifts");
    StorageMap* giftsMap = gifts ? gifts->AsDictionary() : nullptr;
    if (giftsMap == nullptr) return;
    StorageValue* undelivered = giftsMap->Find("Undelivered");
    if (undelivered == nullptr || !undelivered->Is<StorageMapPtr>()) return;
    auto reward = std::make_shared<StorageMap>();
    // The old value must go into the reward before the last statement overwrites the slot it is
    // read from.
    reward->Set("Currencies", *undelivered);
    reward->Set("Buildings", StorageValue::NewList());
    *undelivered = StorageValue(std::move(reward));
}

}  // namespace kor
