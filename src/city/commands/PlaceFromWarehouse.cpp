/*
 * Moves one entry from the warehouse lists onto the grid. Query resolves the entry and settles the
 * price; Apply resolves it again, builds the whole tile dictionary, adds the record and removes
 * the entry; Announce tells the other systems from _placed and _construction. The index must still
 * name the same entry when Apply runs, since only the index and the list flag identify it.
 */
#include "city/commands/PlaceFromWarehouse.h"

#include <stdexcept>
#include <utility>

#include "city/commands/CraneSlots.h"
#include "city/commands/WarehouseStock.h"
#include "city/grid/CityGrid.h"
#include "city/tiles/TileRecord.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/state/UpspeedableProcess.h"
#include "economy/statistics/GameStats.h"

namespace kor {

PlaceFromWarehouse::PlaceFromWarehouse(CityGrid& grid, WarehouseStock& warehouse, CommandServices services,
                                       Request request)
    : CityCommand(std::move(services)), _grid(&grid), _warehouse(&warehouse), _request(std::move(request)) {}

CommandAnswer PlaceFromWarehouse::Query() const {
    const std::optional<WarehouseStock::Entry> entry = _warehouse->EntryAt(_request.index, _request.newBuilding);
    // An index with no entry and an entry without a configuration give the same refusal, so the
    // rest can dereference the properties.
    if (!entry || entry->properties == nullptr) return CommandAnswer::Refuse(CommandReason::NotFound);
    const BuildingProperties& properties = *entry->properties;
    const CommandReason fit = _grid->Fit(&properties, properties.Size(), _request.anchor, _request.mirrored);
    if (fit != CommandReason::Allowed) return CommandAnswer::Refuse(fit);
    // Stays empty unless a crane has to be hired, so a stored building passes the balance test
    // below.
    Currencies price;
    const CraneSlots* cranes = Services().cranes;
    // A stored building comes back finished: only a new one is constructed and needs cranes.
    if (_request.newBuilding && cranes != nullptr && !cranes->HasCranesFor(properties.ConstructionCranes())) {
        if (!_request.craneHire.IsValid()) return CommandAnswer::Refuse(CommandReason::NoCraneAvailable);
        // The hire is charged once however many cranes are short: needing 2 with 0 free costs the
        // same as needing 2 with 1 free.
        price = Currencies{_request.craneHire};
    }
    const GameState* state = Services().gameState;
    // Without a game state the whole price counts as missing, so a hire is refused while an empty
    // price is still allowed.
    Currencies missing = state != nullptr ? state->Balance().MissingCurrencies(price) : price;
    if (!missing.IsEmpty()) return CommandAnswer::Refuse(CommandReason::NotEnoughCurrency, price, std::move(missing));
    return CommandAnswer::Allow(std::move(price));
}

void PlaceFromWarehouse::Apply(const CommandAnswer& /*answer*/) {
    const WarehouseStock::Entry entry = *_warehouse->EntryAt(_request.index, _request.newBuilding);
    const BuildingProperties& properties = *entry.properties;
    const CommandServices& services = Services();
    const std::string identifier = _request.uniqueIdentifier.empty() ? _grid->NewIdentifier() : _request.uniqueIdentifier;
    // The state a building has once placed from the warehouse, in the keys the building classes write.
    StorageDictionary tile;
    tile.Set(TileRecord::MirroredKey, _request.mirrored);
    tile.Set(TileRecord::UniqueIdentifierKey, identifier);
    // The grid is asked about roads only for a building that checks for them; the others are
    // stored with false.
    tile.Set(TileRecord::HasRoadKey, properties.CheckForRoad() && _grid->HasRoadBeside(_request.anchor, properties.Size()));
    tile.Set(TileRecord::BoostedPercentageKey, std::int32_t{0});
    tile.Set(TileRecord::LevelKey, entry.level);
    tile.Set(TileRecord::WasBuiltWithCashKey, entry.cashBuilding);
    // Cleared first, so that Announce does not track cranes with an end time left from an earlier
    // run.
    _construction.reset();
    if (_request.newBuilding) {
        tile.Set(TileRecord::StateKey, static_cast<std::int32_t>(BuildingState::Constructing));
        const double duration = properties.ConstructionDurationSeconds();
        // With a duration of 0 or one of these services absent, no timer is stored and
        // _construction stays empty, so Announce tracks no cranes, though the state is still
        // Constructing.
        if (duration > 0 && services.timing != nullptr && services.multipliers != nullptr && services.gameState != nullptr) {
            UpspeedableProcess construction(*services.timing, *services.multipliers, *services.gameState, duration,
                                            CurrenciesSpentReason::SpeedupBuild);
            tile.Set(TileRecord::ConstructionProcessKey, construction.Serialize());
            _construction = construction.EndTime();
        }
    } else {
        tile.Set(TileRecord::StateKey, static_cast<std::int32_t>(BuildingState::Normal));
    }
    _placed = _grid->Add(CityGrid::NewTile{.uniqueIdentifier = identifier,
                                           .prefabName = properties.BaseKey(),
                                           .properties = &properties,
                                           .size = properties.Size(),
                                           .mirrored = _request.mirrored,
                                           .storage = tile,
                                           .savedKey = {}},
                         _request.anchor, true);
    // The query found the footprint free and nothing has run since.
    if (_placed == nullptr) throw std::logic_error("A building that fitted could not be placed from the warehouse");
    // Taken only after the record exists: if the grid does not add it, the throw above leaves the
    // entry in the warehouse.
    _warehouse->Take(_request.index, _request.newBuilding);
}

void PlaceFromWarehouse::Announce(const CommandAnswer& /*answer*/) {
    const CommandServices& services = Services();
    // Read from the record, because Apply has already taken the entry out of the warehouse.
    const BuildingProperties& properties = *_placed->BuildingProperties();
    if (_construction && services.cranes != nullptr)
        services.cranes->StartTracking(_placed->UniqueIdentifier(), properties.BaseKey(), *_construction,
                                       properties.ConstructionCranes());
    if (services.gameStats != nullptr) services.gameStats->OnBuildingBuilt(_placed, _request.newBuilding);
    _grid->AnnounceAdded(*_placed);
    _warehouse->AnnounceTaken();
}

}  // namespace kor
