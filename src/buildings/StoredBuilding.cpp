/*
 * Turns a warehouse building into a StorageDictionary and back through the same four keys, so a
 * key or type changed in one direction must change in the other.
 */
#include "buildings/StoredBuilding.h"

#include <utility>

namespace kor {

StoredBuilding::StoredBuilding(std::string name, std::int32_t level, bool isCashBuilding, WarehouseSource source)
    : _name(std::move(name)), _level(level), _isCashBuilding(isCashBuilding), _source(source) {}

StoredBuilding::StoredBuilding(const StorageDictionary& storage)
    : _name(storage.Get<std::string>(NameKey, std::string())),
      _level(storage.Get<std::int32_t>(LevelKey, 1)),
      _isCashBuilding(storage.Get<bool>(CashBuildingKey, false)),
      _source(static_cast<WarehouseSource>(storage.Get<std::int32_t>(SourceKey, 0))) {}

StorageDictionary StoredBuilding::Serialize() const {
    StorageDictionary storage;
    storage.Set(NameKey, _name);
    storage.Set(LevelKey, _level);
    storage.Set(CashBuildingKey, _isCashBuilding);
    // Written as an int32 because the constructor reads this key as one and casts it back to the
    // enum.
    storage.Set(SourceKey, static_cast<std::int32_t>(_source));
    return storage;
}

}  // namespace kor
