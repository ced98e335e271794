// Test support for the city model: a game (state, statistics, clocks) on the harness over the game
// root, a small configuration of tile kinds, and the model of a 12 x 10 island over the game root's
// grid dictionary: grass, the column u = 0 beach, the cell (11, 9) water, every cell bought but
// (3, 8); cranes that count, and a save hook that counts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "city/commands/CommandServices.h"
#include "city/commands/CraneSlots.h"
#include "city/commands/PlaceNewBuilding.h"
#include "city/grid/CityGrid.h"
#include "economy/properties/CommercialBuildingProperties.h"
#include "economy/properties/CurrencyConversionProperties.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "economy/statistics/GameStatsTestSupport.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Parser.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"

namespace kor::testing {

// Gives tests of city commands a complete small world whose effects can be read back directly. The
// text below is parsed into the dictionary from which SetUp builds one properties object per kind;
// the grid, the timing and the game state then stand beside those objects for the whole test.
// Commands reach all of this through the pointers in Services(), so what a command spends, tracks
// or saves shows up in the fixture's own balance, crane jobs and save counter. The base fixture
// and the game must be started before the timing and the grid, which are built over dictionaries
// of the game root.
inline constexpr const char* CityConfig =
    "house.type=residential\nhouse.blocksX=2\nhouse.blocksY=2\nhouse.surface=Grass\nhouse.constructionCost=Cash,500\n"
    "house.constructionInstantGold=4\nhouse.constructionDurationSeconds=60\nhouse.constructionCranes=2\n"
    "house.demolishDurationSeconds=30\nhouse.movable=true\nhouse.destructible=true\nhouse.people=[10,14]\n"
    "house.stringReference=building_cottage\nhouse.goldCostAtMax=6\n"
    "tower.type=residential\ntower.blocksX=1\ntower.blocksY=1\ntower.surface=AnyTypeOfLand\ntower.mirrorable=false\n"
    "tower.constructionCost=Gold,5\ntower.constructionDurationSeconds=60\ntower.demolishDurationSeconds=30\n"
    "tower.movable=true\ntower.destructible=true\ntower.people=[4]\ntower.stringReference=building_tower\n"
    "hut.type=residential\nhut.blocksX=1\nhut.blocksY=1\nhut.surface=Beach\nhut.constructionCost=Cash,100\n"
    "hut.constructionDurationSeconds=0\nhut.demolishDurationSeconds=30\nhut.movable=true\nhut.destructible=true\n"
    "hut.people=[2]\nhut.stringReference=building_hut\n"
    "pine.type=scenery\npine.blocksX=1\npine.blocksY=1\npine.surface=Grass\n"
    "chest.type=expansionChest\nchest.blocksX=1\nchest.blocksY=1\nchest.surface=AnyTypeOfLand\n"
    "Road.type=road\nRoad.blocksX=1\nRoad.blocksY=1\nRoad.surface=AnyTypeOfLand\nRoad.mirrorable=false\n"
    // Two upgrades (timed or instant, with key rewards), and a building that must first be activated
    // (an upgrade that gives its construction experience) and may not be demolished.
    "villa.type=residential\nvilla.blocksX=1\nvilla.blocksY=1\nvilla.surface=Grass\nvilla.constructionCost=Cash,300\n"
    "villa.constructionDurationSeconds=60\nvilla.demolishDurationSeconds=30\nvilla.people=[4,6,8]\n"
    "villa.stringReference=building_villa\nvilla.upgradeCash=[200,300]\nvilla.upgradeInstantGold=[3,4]\n"
    "villa.upgradeDurationSeconds=[120,240]\nvilla.upgradeCranes=1\nvilla.rewardSilverKeys=[2,3]\n"
    "villa.rewardGoldKeys=[1,2]\nvilla.goldCostAtMax=5\n"
    "lodge.type=residential\nlodge.blocksX=1\nlodge.blocksY=1\nlodge.surface=Grass\nlodge.gridPositionX=9\n"
    "lodge.gridPositionY=1\nlodge.destructible=false\nlodge.constructionXP=7\nlodge.people=[0,5]\n"
    "lodge.stringReference=building_lodge\nlodge.upgradeCash=[50]\nlodge.upgradeDurationSeconds=[60]\n"
    // A commercial building whose profit waits to be collected, and a conversion it may run.
    "shop.type=commercial\nshop.blocksX=1\nshop.blocksY=1\nshop.surface=Grass\nshop.constructionCost=Cash,100\n"
    "shop.profitCash=[100,200]\nshop.profitXP=10\nshop.profitDurationSeconds=60\nshop.jobs=[4,6]\n"
    "shop.conversionMultiplier=1.5\nshop.stringReference=building_shop\n"
    "toGold.type=currencyConversion\ntoGold.fromCurrency=Cash,1000\ntoGold.toCurrency=Gold,5\n"
    "toGold.timeInSeconds=3600\n";

// Cranes that only count: `owned` of them, those of the tracked jobs in use.
class CountedCranes final : public CraneSlots {
public:
    // A job may take the last free crane: with 5 owned and two jobs of 2 running, one more crane
    // fits (5 >= 5) but two do not (5 < 6).
    bool HasCranesFor(std::int32_t required) const override { return owned >= used + required; }
    // Takes the cranes without checking that they are free, so the caller must ask HasCranesFor
    // first. Nothing here lowers `used` when a job's time is over; a test that wants cranes back
    // sets the field itself.
    void StartTracking(std::string_view uniqueIdentifier, std::string_view, double finishTime,
                       std::int32_t craneCount) override {
        used += craneCount;
        // The identifier is copied because the view need not outlive the call. Jobs stay in call
        // order, and a repeated identifier gets a second entry.
        jobs.push_back({std::string(uniqueIdentifier), finishTime, craneCount});
    }

    struct Job {
        std::string identifier;
        double finishTime;
        std::int32_t cranes;
    };
    std::int32_t owned = 5;
    std::int32_t used = 0;
    std::vector<Job> jobs;
};

class CityTest : public GameStatsTest {
protected:
    static constexpr GridSize Size{12, 10};

    // The kinds are built before the grid because tiles added later point at them.
    void SetUp() override {
        GameStatsTest::SetUp();
        StartGame();
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        // The class of each kind is chosen by these name lists, not by the configuration's type
        // entry. A tile kind added to CityConfig must be listed here too, or PropertiesOf answers
        // null for it.
        for (const char* name : {"house", "tower", "hut", "villa", "lodge"})
            _buildings.push_back(std::make_unique<ResidentialBuildingProperties>(_dictionary, name));
        _buildings.push_back(std::make_unique<CommercialBuildingProperties>(_dictionary, "shop"));
        _conversion = std::make_unique<CurrencyConversionProperties>(_dictionary, "toGold");
        for (const char* name : {"pine", "chest", "Road"})
            _tiles.push_back(std::make_unique<GridTileProperties>(_dictionary, name));
        _grid = MakeGrid(GridStorage());
    }

    // The grid and the timing go before the base fixture ends the game whose dictionaries they
    // were given. Kinds, cranes and counters stay, so a test that runs TearDown and SetUp again
    // within its body resets the counters it compares.
    void TearDown() override {
        _grid.reset();
        _timing.reset();
        GameStatsTest::TearDown();
    }

    static StorageDictionary GridStorage() {
        return StorageController::GameRoot().GetStorageDict("Island01").GetStorageDict("IsometricGrid");
    }
    // The island's model over a grid dictionary, its cells bought but (3, 8), identifiers counted.
    std::unique_ptr<CityGrid> MakeGrid(StorageDictionary storage, bool readOnly = false) {
        // Cells are stored row by row, cell (u, v) at v * 12 + u. The beach column is thus indices
        // 0, 12, ... 108, and the last element, 119 = 9 * 12 + 11, is the water cell (11, 9).
        std::vector<SurfaceType> surfaces(static_cast<std::size_t>(Size.u * Size.v), SurfaceType::Grass);
        for (std::int32_t v = 0; v < Size.v; ++v) surfaces[static_cast<std::size_t>(v * Size.u)] = SurfaceType::Beach;
        surfaces.back() = SurfaceType::Water;
        auto grid = std::make_unique<CityGrid>(std::move(storage), Size, std::move(surfaces), readOnly);
        // The one cell left locked gives tests a place on land that is not bought.
        for (std::int32_t u = 0; u < Size.u; ++u)
            for (std::int32_t v = 0; v < Size.v; ++v) grid->SetUnlocked(GridIndex(u, v), !(u == 3 && v == 8));
        // The source captures the fixture, so the grid must not outlive it. All grids of a fixture
        // draw on one counter, starting at "tile-1", so two grids do not hand out the same
        // identifier. Load is not called here; a test reading saved tiles back calls it with
        // Lookup().
        grid->SetIdentifierSource([this] { return "tile-" + std::to_string(++_identifiers); });
        return grid;
    }

    // The configuration of a tile kind of CityConfig, or none.
    const GridTileProperties* PropertiesOf(std::string_view name) const {
        for (const auto& building : _buildings)
            if (building->BaseKey() == name) return building.get();
        for (const auto& tile : _tiles)
            if (tile->BaseKey() == name) return tile.get();
        return nullptr;
    }
    // The name must be a known kind, since the lookup's result is dereferenced unchecked. A plain
    // tile such as "pine" makes the cast throw std::bad_cast.
    const BuildingProperties& Building(std::string_view name) const {
        return dynamic_cast<const BuildingProperties&>(*PropertiesOf(name));
    }
    CityGrid::PropertiesLookup Lookup() const {
        return [this](std::string_view name) { return PropertiesOf(name); };
    }

    // A tile of the kind added straight to the model (the view's placement), saved.
    const TileRecord* Add(std::string_view name, GridIndex at, bool mirrored = false) {
        // An unknown name, or "toGold", which is no tile, gives null here and must not be passed,
        // as the size is read from it below.
        const GridTileProperties* properties = PropertiesOf(name);
        // Goes past the commands: no price is paid, no crane is taken and `_saves` does not move.
        return _grid->Add(CityGrid::NewTile{.uniqueIdentifier = {},
                                            .prefabName = std::string(name),
                                            .properties = properties,
                                            .size = properties->Size(),
                                            .mirrored = mirrored,
                                            .storage = StorageDictionary(),
                                            .savedKey = {}},
                          at, true);
    }

    // Each call makes a new bundle over the same objects, so successive commands see one balance
    // and one set of cranes. The pointers are valid from SetUp to TearDown.
    CommandServices Services() {
        return CommandServices{.gameState = &State(),
                               .gameStats = &Stats(),
                               .cranes = &_cranes,
                               .timing = _timing.get(),
                               .multipliers = &GameMultipliers(),
                               .requestSave = [this] { ++_saves; }};
    }
    PlaceNewBuilding Placement(std::string_view building, GridIndex at, const char* cost, bool instant = false) {
        PlaceNewBuilding::Request request;
        request.properties = &Building(building);
        request.anchor = at;
        // The price comes from the test and not from the kind's constructionCost, so the two can
        // be made to differ.
        request.cost = Currency::Parse(cost);
        request.instant = instant;
        // Follows the currency paid: "Cash,500" makes a cash building, "Gold,5" does not.
        request.cashBuilding = request.cost.Name() == "Cash";
        return PlaceNewBuilding(*_grid, Services(), request);
    }
    // XP is left out so that a balance can be compared with the cash and gold a test set, whatever
    // experience was earned.
    Currencies Money() { return State().Balance().Filter({"XP"}); }
    void SetMoney(const char* currencies) {
        // Earns the difference to the present balance, which may be negative: going from Cash
        // 250000 to 99000 earns -151000. XP is untouched because Money() leaves it out.
        State().EarnCurrencies(Currencies::Parse(currencies) - Money(), CurrenciesEarnedReason::Unknown,
                               FlyingCurrenciesData(nullptr, 0));
    }

    CombinedPropertiesDictionary _dictionary{ConfigurationText{CityConfig},
                                             PropertiesDictionary(Parser::ParsePropertyFileFormat(""))};
    // Held by pointer so that the addresses given to grids and requests stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<BuildingProperties>> _buildings;
    std::vector<std::unique_ptr<GridTileProperties>> _tiles;
    std::unique_ptr<CurrencyConversionProperties> _conversion;
    std::unique_ptr<Timing> _timing;
    std::unique_ptr<CityGrid> _grid;
    CountedCranes _cranes;
    // Raised by the requestSave hook alone, so it counts the saves commands ask for.
    int _saves = 0;
    int _identifiers = 0;
};

}  // namespace kor::testing
