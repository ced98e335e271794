// One tile placed on an island's grid as the city model keeps it: its unique identifier, its prefab
// name (the tile's kind and the base key of its configuration), its anchor (the footprint's largest
// u and v), size and mirroring, and the tile's own storage dictionary. That dictionary is the one
// stored under "GridTile" in the tile's entry of the island's save, and the very one the tile's
// component writes into, so the record reads what the building classes write without a copy: the
// typed reads below use the keys those classes write.
//
// Records are made, placed and removed only by their CityGrid, which owns them. A record answers
// the statistics for its place, footprint, surface and building (IStatisticsTile), so a command
// counts a placement without a view.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "city/tiles/BuildingState.h"
#include "currency/Currencies.h"
#include "economy/statistics/IStatisticsTile.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/GridSize.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class BuildingProperties;
class CityGrid;

class TileRecord final : public IStatisticsTile {
public:
    // What the grid's rules tell apart, by the tile's configuration.
    enum class Kind { Other, Scenery, Road, Building };

    // ---- Keys of the tile's own dictionary, one constant each for every writer and reader.
    // Every tile.
    static constexpr std::string_view MirroredKey = "Mirrored";
    static constexpr std::string_view UniqueIdentifierKey = "UniqueIdentifier";
    // Buildings.
    static constexpr std::string_view StateKey = "State";
    static constexpr std::string_view HasRoadKey = "HasRoad";
    static constexpr std::string_view BoostedPercentageKey = "BoostedPercentage";
    static constexpr std::string_view ConstructionProcessKey = "ConstructionUpspeedableProcess";
    static constexpr std::string_view DemolishProcessKey = "DemolishUpspeedableProcess";
    // Buildings with levels.
    static constexpr std::string_view LevelKey = "level";
    static constexpr std::string_view UpgradeProcessKey = "UpgradeUpspeedableProcess";
    // The city's own buildings.
    static constexpr std::string_view WasBuiltWithCashKey = "WasBuiltWithCash";
    // Commercial buildings.
    static constexpr std::string_view ProfitKey = "profit";
    static constexpr std::string_view ProfitProcessKey = "ProfitProcess";

    // A timed process as its owner stored it (game-clock seconds).
    struct Timer {
        double startTime = 0;
        double endTime = 0;
        bool speedupped = false;
        bool cancelled = false;
    };

    TileRecord(const CityGrid& grid, std::string uniqueIdentifier, std::string prefabName,
               const GridTileProperties* properties, GridSize size, bool mirrored, StorageDictionary storage);

    const std::string& UniqueIdentifier() const { return _uniqueIdentifier; }
    const std::string& PrefabName() const { return _prefabName; }
    // Not owned: the configuration registry keeps it for the whole game; none for a tile without one.
    const GridTileProperties* Properties() const { return _properties; }
    const kor::BuildingProperties* BuildingProperties() const;
    Kind GetKind() const { return _kind; }
    // The anchor while placed, invalid while lifted off the grid (a move under way).
    GridIndex Anchor() const { return _anchor; }
    bool Placed() const { return !_anchor.IsInvalid(); }
    GridSize Size() const { return _size; }
    bool Mirrored() const { return _mirrored; }
    // The tile's own dictionary (the tile's component writes into the same one).
    const StorageDictionary& Storage() const { return _storage; }

    // ---- What the building classes keep here; a missing key (or a value of another kind) reads as
    // the classes' own default.
    // "State"; Preview without one.
    BuildingState State() const;
    // "level"; 0 without one.
    std::int32_t Level() const;
    // "WasBuiltWithCash".
    bool WasBuiltWithCash() const;
    // "HasRoad": what the building's last road check found.
    bool HasRoad() const;
    // "BoostedPercentage": the landmarks' boosts, summed.
    std::int32_t BoostedPercentage() const;
    // The construction, demolition, upgrade and profit timers; none while not running.
    std::optional<Timer> ConstructionTimer() const { return TimerAt(ConstructionProcessKey); }
    std::optional<Timer> DemolitionTimer() const { return TimerAt(DemolishProcessKey); }
    std::optional<Timer> UpgradeTimer() const { return TimerAt(UpgradeProcessKey); }
    std::optional<Timer> ProfitTimer() const { return TimerAt(ProfitProcessKey); }
    // "profit": what a commercial building has earned and not yet handed over.
    Currencies Profit() const;

    // IStatisticsTile.
    GridIndex StatisticsAnchor() const override { return _anchor; }
    GridSize StatisticsFootprint() const override { return _properties != nullptr ? _properties->Size() : GridSize(); }
    SurfaceType StatisticsSurface() const override;
    std::int32_t StatisticsRoadUnits() const override;
    const kor::BuildingProperties* StatisticsBuildingProperties() const override { return BuildingProperties(); }
    StatisticsBuildingKind StatisticsKind() const override;
    bool StatisticsBuiltWithCash() const override { return WasBuiltWithCash(); }
    std::int32_t StatisticsLevel() const override { return Level(); }

    // The kind of a tile of this configuration: "road" and "scenery" by their type, buildings by
    // their building configuration, anything else (or none) Other.
    static Kind KindOf(const GridTileProperties* properties);

private:
    friend class CityGrid;

    std::optional<Timer> TimerAt(std::string_view key) const;

    const CityGrid* _grid;  // not owned: the grid that owns the record
    std::string _uniqueIdentifier;
    std::string _prefabName;
    const GridTileProperties* _properties;  // not owned
    Kind _kind;
    GridSize _size;
    bool _mirrored;
    GridIndex _anchor = GridIndex::Invalid();
    StorageDictionary _storage;
    // The key of the record's entry in the island's save; empty while it has none there.
    std::string _savedKey;
};

}  // namespace kor
