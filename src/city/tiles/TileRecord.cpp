/*
 * Reads a tile's state straight from its storage dictionary at each call, so changes written there
 * show up without any refresh. Only what is fixed at construction, such as the kind and size, is
 * kept in members, along with the anchor that the owning grid sets. The typed reads go through one
 * tolerant helper, and the statistics answers are derived from the anchor, the prefab name and the
 * class of the configuration.
 */
#include "city/tiles/TileRecord.h"

#include <utility>

#include "city/grid/CityGrid.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/properties/CommercialBuildingProperties.h"
#include "economy/properties/CommunityBuildingProperties.h"
#include "economy/properties/DecorationBuildingProperties.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "economy/state/UpspeedableProcess.h"

namespace kor {

namespace {

// The value under the key when it is of the kind asked for; the building classes read a value of
// another kind as missing too (a visited island comes from another player).
template <class T>
T Read(const StorageDictionary& storage, std::string_view key, T fallback) {
    // The lookup goes to the underlying map so that a missing key and a value of the wrong type
    // both end in the fallback.
    const StorageValue* value = storage.InternalDictionary()->Find(key);
    if (value == nullptr) return fallback;
    return value->TryCopy<T>().value_or(std::move(fallback));
}

}  // namespace

// The anchor keeps its invalid default here, so a new record counts as not placed until the grid
// gives it one.
TileRecord::TileRecord(const CityGrid& grid, std::string uniqueIdentifier, std::string prefabName,
                       const GridTileProperties* properties, GridSize size, bool mirrored, StorageDictionary storage)
    : _grid(&grid),
      _uniqueIdentifier(std::move(uniqueIdentifier)),
      _prefabName(std::move(prefabName)),
      _properties(properties),
      _kind(KindOf(properties)),
      _size(size),
      _mirrored(mirrored),
      _storage(std::move(storage)) {}

const BuildingProperties* TileRecord::BuildingProperties() const {
    // The kor:: prefix is needed because this method's name hides the class name inside
    // TileRecord.
    return dynamic_cast<const kor::BuildingProperties*>(_properties);
}

TileRecord::Kind TileRecord::KindOf(const GridTileProperties* properties) {
    if (properties == nullptr) return Kind::Other;
    // The class is tested before the type text, so a building configuration counts as Building
    // whatever its type says.
    if (dynamic_cast<const kor::BuildingProperties*>(properties) != nullptr) return Kind::Building;
    if (properties->Type() == "road") return Kind::Road;
    if (properties->Type() == "scenery") return Kind::Scenery;
    return Kind::Other;
}

BuildingState TileRecord::State() const {
    const std::int32_t value = Read<std::int32_t>(_storage, StateKey, static_cast<std::int32_t>(BuildingState::Preview));
    // The number is range-checked before the cast: a stored 7 reads as Preview. The check relies
    // on Preview and Demolishing being the lowest and highest states, so a state added beyond them
    // needs new bounds here.
    if (value < static_cast<std::int32_t>(BuildingState::Preview) ||
        value > static_cast<std::int32_t>(BuildingState::Demolishing))
        return BuildingState::Preview;
    return static_cast<BuildingState>(value);
}

std::int32_t TileRecord::Level() const { return Read<std::int32_t>(_storage, LevelKey, 0); }

bool TileRecord::WasBuiltWithCash() const { return Read<bool>(_storage, WasBuiltWithCashKey, false); }

bool TileRecord::HasRoad() const { return Read<bool>(_storage, HasRoadKey, false); }

std::int32_t TileRecord::BoostedPercentage() const { return Read<std::int32_t>(_storage, BoostedPercentageKey, 0); }

Currencies TileRecord::Profit() const {
    const StorageValue* value = _storage.InternalDictionary()->Find(ProfitKey);
    const StorageMapPtr* map = value != nullptr ? value->TryGet<StorageMapPtr>() : nullptr;
    // The entry may be absent, of another type or a null map; each case gives an empty profit.
    if (map == nullptr || *map == nullptr) return Currencies();
    return Currencies(StorageDictionary(*map));
}

std::optional<TileRecord::Timer> TileRecord::TimerAt(std::string_view key) const {
    const StorageValue* value = _storage.InternalDictionary()->Find(key);
    const StorageMapPtr* map = value != nullptr ? value->TryGet<StorageMapPtr>() : nullptr;
    // No map means no timer at all, whereas a map lacking some fields still gives a timer, with
    // zero times and false flags in their place.
    if (map == nullptr || *map == nullptr) return std::nullopt;
    const StorageDictionary process(*map);
    return Timer{.startTime = Read<double>(process, UpspeedableProcess::StartTimeKey, 0.0),
                 .endTime = Read<double>(process, UpspeedableProcess::EndTimeKey, 0.0),
                 .speedupped = Read<bool>(process, UpspeedableProcess::SpeedupedKey, false),
                 .cancelled = Read<bool>(process, UpspeedableProcess::CancelledKey, false)};
}

SurfaceType TileRecord::StatisticsSurface() const {
    // A lifted tile has no valid anchor, so it must be turned away before the grid is asked for a
    // surface.
    if (!Placed() || !_grid->IsWithinBounds(_anchor)) return SurfaceType::None;
    return _grid->Surface(_anchor);
}

std::int32_t TileRecord::StatisticsRoadUnits() const {
    if (_kind != Kind::Road) return 0;
    // A road of one kind of traffic counts 1, a crossing of two kinds 2.
    return _prefabName == "Road" || _prefabName == "Path" || _prefabName == "River" ? 1 : 2;
}

// The first matching class wins. A tile without a configuration fails every cast, since
// dynamic_cast of a null pointer gives null, and ends as None; so does a building of none of these
// four classes.
StatisticsBuildingKind TileRecord::StatisticsKind() const {
    if (dynamic_cast<const CommercialBuildingProperties*>(_properties) != nullptr) return StatisticsBuildingKind::Commercial;
    if (dynamic_cast<const ResidentialBuildingProperties*>(_properties) != nullptr)
        return StatisticsBuildingKind::Residential;
    if (dynamic_cast<const CommunityBuildingProperties*>(_properties) != nullptr) return StatisticsBuildingKind::Community;
    if (dynamic_cast<const DecorationBuildingProperties*>(_properties) != nullptr)
        return StatisticsBuildingKind::Decoration;
    return StatisticsBuildingKind::None;
}

}  // namespace kor
