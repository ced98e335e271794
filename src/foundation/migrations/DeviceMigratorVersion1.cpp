/*
 * Sets AuthenticationAllowed to true in the root's Settings dictionary; a root where Settings is
 * absent or not a dictionary stays unchanged.
 */
#include "foundation/migrations/DeviceMigratorVersion1.h"

namespace kor {

void DeviceMigratorVersion1::Migrate(StorageMap& storageRoot) const {
    StorageValue* settings = storageRoot.Find("Settings");
    if (StorageMap* map = settings ? settings->AsDictionary() : nullptr) map->Set("AuthenticationAllowed", StorageValue(true));
}

}  // namespace kor
