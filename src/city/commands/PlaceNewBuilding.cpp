/*
 * Prices and places a building straight from its configuration, with no stock entry behind it.
 * Query settles the price in steps (cost, then crane hire, then an agreed payment that overrides
 * both), Apply fills the tile dictionary before the grid gets the record, and Announce reads the
 * _placed and _construction that Apply left. SpentReason and Apply dereference the configuration
 * unchecked, so they need an allowed Query before them.
 */
#include "city/commands/PlaceNewBuilding.h"

#include <stdexcept>
#include <utility>

#include "city/commands/CraneSlots.h"
#include "city/grid/CityGrid.h"
#include "city/tiles/TileRecord.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/state/UpspeedableProcess.h"
#include "economy/statistics/GameStats.h"

namespace kor {

PlaceNewBuilding::PlaceNewBuilding(CityGrid& grid, CommandServices services, Request request)
    : CityCommand(std::move(services)), _grid(&grid), _request(std::move(request)) {}

CurrenciesSpentReason PlaceNewBuilding::PurchaseReason(const BuildingProperties& properties, bool instant) {
    if (properties.IsGoldBuilding())
        return instant ? CurrenciesSpentReason::GoldBuildingInstant : CurrenciesSpentReason::GoldBuilding;
    return instant ? CurrenciesSpentReason::CashBuildingInstant : CurrenciesSpentReason::CashBuilding;
}

CurrenciesSpentReason PlaceNewBuilding::SpentReason() const {
    return PurchaseReason(*_request.properties, _request.instant);
}

CommandAnswer PlaceNewBuilding::Query() const {
    if (_request.properties == nullptr) return CommandAnswer::Refuse(CommandReason::NotFound);
    const BuildingProperties& properties = *_request.properties;
    const CommandReason fit = _grid->Fit(&properties, properties.Size(), _request.anchor, _request.mirrored);
    if (fit != CommandReason::Allowed) return CommandAnswer::Refuse(fit);
    // An invalid cost gives an empty price, which makes the building free unless a hire or a
    // payment comes in below.
    Currencies price = _request.cost.IsValid() ? Currencies{_request.cost} : Currencies();
    const CraneSlots* cranes = Services().cranes;
    // An instant building skips this test, and so does a command without the crane service.
    if (!_request.instant && cranes != nullptr && !cranes->HasCranesFor(properties.ConstructionCranes())) {
        // The refusal carries the building's cost alone, since no hire has been agreed.
        if (!_request.craneHire.IsValid()) return CommandAnswer::Refuse(CommandReason::NoCraneAvailable, price);
        price = price + _request.craneHire;
    }
    // The payment replaces the whole sum, hire included: a cost of 500 cash and a hire of 5 gold
    // with a payment of 20 gold come to 20 gold. It does not replace the crane test above, which
    // still refuses when no hire was agreed.
    if (_request.payment) price = *_request.payment;
    const GameState* state = Services().gameState;
    // With no game state everything counts as missing, so only an empty price is allowed.
    Currencies missing = state != nullptr ? state->Balance().MissingCurrencies(price) : price;
    if (!missing.IsEmpty()) return CommandAnswer::Refuse(CommandReason::NotEnoughCurrency, price, std::move(missing));
    return CommandAnswer::Allow(std::move(price));
}

void PlaceNewBuilding::Apply(const CommandAnswer& /*answer*/) {
    const BuildingProperties& properties = *_request.properties;
    const CommandServices& services = Services();
    // The state a building has from its placement on, in the keys the building classes write.
    const std::string identifier = _request.uniqueIdentifier.empty() ? _grid->NewIdentifier() : _request.uniqueIdentifier;
    StorageDictionary tile;
    tile.Set(TileRecord::MirroredKey, _request.mirrored);
    tile.Set(TileRecord::UniqueIdentifierKey, identifier);
    tile.Set(TileRecord::StateKey, static_cast<std::int32_t>(BuildingState::Constructing));
    tile.Set(TileRecord::HasRoadKey, properties.CheckForRoad() && _grid->HasRoadBeside(_request.anchor, properties.Size()));
    tile.Set(TileRecord::BoostedPercentageKey, std::int32_t{0});
    // A construction with a duration runs on the game clock; one built at once has its timer finished
    // already (the opening banner follows).
    _construction.reset();
    const double duration = properties.ConstructionDurationSeconds();
    // If this is false, the record is Constructing with no timer stored, and no cranes are
    // tracked.
    if (duration > 0 && services.timing != nullptr && services.multipliers != nullptr && services.gameState != nullptr) {
        UpspeedableProcess construction(*services.timing, *services.multipliers, *services.gameState, duration,
                                        CurrenciesSpentReason::SpeedupBuild);
        // Must come before the process is serialized, or the record would store a timer that is
        // still running.
        if (_request.instant) construction.FreeSpeedup();
        tile.Set(TileRecord::ConstructionProcessKey, construction.Serialize());
        // Left empty for an instant building, so Announce tracks no cranes for it.
        if (!_request.instant) _construction = construction.EndTime();
    }
    tile.Set(TileRecord::LevelKey, std::int32_t{0});
    tile.Set(TileRecord::WasBuiltWithCashKey, _request.cashBuilding);
    _placed = _grid->Add(CityGrid::NewTile{.uniqueIdentifier = identifier,
                                           .prefabName = properties.BaseKey(),
                                           .properties = &properties,
                                           .size = properties.Size(),
                                           .mirrored = _request.mirrored,
                                           .storage = tile,
                                           .savedKey = {}},
                         _request.anchor, true);
    // The query found the footprint free and nothing has run since.
    if (_placed == nullptr) throw std::logic_error("A building that fitted could not be placed");
}

void PlaceNewBuilding::Announce(const CommandAnswer& answer) {
    const BuildingProperties& properties = *_request.properties;
    const CommandServices& services = Services();
    // The construction holds its cranes until its timer ends.
    if (_construction && services.cranes != nullptr)
        services.cranes->StartTracking(_placed->UniqueIdentifier(), properties.BaseKey(), *_construction,
                                       properties.ConstructionCranes());
    if (services.gameStats != nullptr) {
        // The price Query allowed is counted, with any hire or agreed payment in it, not the cost
        // in the request.
        services.gameStats->AddBuildingPurchased(properties, answer.price);
        services.gameStats->OnBuildingBuilt(_placed, true);
    }
    // Comes last, so that listeners find the cranes tracked and the statistics already counted.
    _grid->AnnounceAdded(*_placed);
}

}  // namespace kor
