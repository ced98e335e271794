// One building in the warehouse: its base key, the level it keeps, whether it was paid with cash and
// where it came from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analytics/WarehouseSource.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class StoredBuilding {
public:
    static constexpr std::string_view NameKey = "name";
    static constexpr std::string_view LevelKey = "level";
    static constexpr std::string_view CashBuildingKey = "cashBuilding";
    static constexpr std::string_view SourceKey = "source";

    StoredBuilding(std::string name, std::int32_t level, bool isCashBuilding, WarehouseSource source);
    // "name" (default empty), "level" (1), "cashBuilding" (false), "source" (0).
    explicit StoredBuilding(const StorageDictionary& storage);

    const std::string& Name() const { return _name; }
    std::int32_t Level() const { return _level; }
    bool IsCashBuilding() const { return _isCashBuilding; }
    WarehouseSource Source() const { return _source; }

    StorageDictionary Serialize() const;

private:
    std::string _name;
    std::int32_t _level;
    bool _isCashBuilding;
    WarehouseSource _source;
};

}  // namespace kor
