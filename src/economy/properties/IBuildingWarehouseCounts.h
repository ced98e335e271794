// What the building prices read of the building warehouse: the stored copies of a building kind, and
// those of them paid with cash. The buildings' warehouse implements it.
#pragma once

#include <cstdint>
#include <string_view>

namespace kor {

class IBuildingWarehouseCounts {
public:
    virtual ~IBuildingWarehouseCounts() = default;

    // The stored copies of the building kind with this base key.
    virtual std::int32_t GetBuildingCount(std::string_view name) const = 0;
    // Of those, the copies paid with cash.
    virtual std::int32_t GetCashBuildingCount(std::string_view name) const = 0;
};

}  // namespace kor
