/*
 * Reads an island's values once, in the constructor, and keeps them in members that the getters
 * return. The surface list needs its own step: it arrives as flat strings and is folded two by two
 * into typed entries.
 */
#include "economy/properties/IslandProperties.h"

#include <utility>

#include "foundation/application/Log.h"

namespace kor {

IslandProperties::IslandProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _islandId(static_cast<kor::IslandId>(GetProperty<std::int32_t>("id", -1))),
      _cashCost(Currency::CashCurrency(GetProperty("unlockCostCash", Decimal::Zero))),
      _goldCost(Currency::GoldCurrency(GetProperty("unlockCostGold", Decimal::Zero))),
      _surfaceTypes(ReadSurfaceTypes()) {}

std::vector<SurfaceTypeInfo> IslandProperties::ReadSurfaceTypes() {
    const std::vector<std::string> entries = GetProperty("surfaceTypes", std::vector<std::string>());
    std::vector<SurfaceTypeInfo> result;
    if (entries.size() % 2 != 0) {
        std::string list;
        for (const std::string& entry : entries) list += (list.empty() ? "" : ",") + entry;
        Log::Warning("Cannot parse string '" + list +
                             "' to 'List<SurfaceTypeInfo>', does not contains an even amount of entries.");
        return result;
    }
    // Four entries give the pairs (0, 1) and (2, 3). A skipped pair leaves no gap, so a position
    // in the result need not match the position of its pair in the configuration.
    for (std::size_t i = 0; i + 1 < entries.size(); i += 2) {
        SurfaceTypeInfo info;
        if (SurfaceTypeInfo::TryParse(entries[i], entries[i + 1], info)) result.push_back(info);
    }
    return result;
}

}  // namespace kor
