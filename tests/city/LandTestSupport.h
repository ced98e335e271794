// Test support for the land model and its commands: on the city fixture's game, an island of four
// land blocks in a row (32 x 8 cells, grass but for a water column in block 1): block 0 owned from
// the start, block 1 with a chest and a pine, block 2 unlocked by itself beside owned land, block 3
// plain; the grid and the land over the game root's island dictionaries, base costs from a list of
// its own (its position kept in the game root as the game keeps it), and a cost counter. The land's
// random choices (the chest's cell, the order scenery is cleared in) come from the engine's generator
// seeded alike in every test, so a run and its rerun place the chest on the same cell.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "city/CityTestSupport.h"
#include "city/land/CityLand.h"
#include "engine/platform/Random.h"
#include "foundation/storage/StorageWriter.h"

namespace kor::testing {

class LandTest : public CityTest {
protected:
    static constexpr GridSize LandSize{32, 8};

    void SetUp() override {
        CityTest::SetUp();
        // The game makes the cost sequence's dictionary at its start; a query reading it later must
        // not be what makes it.
        CostPosition();
        for (const char* name : {"BuySign", "ExpansionChest"})
            _landTiles.push_back(std::make_unique<GridTileProperties>(_landConfig, name));
        // The chest goes to a shuffled cell of block 1 and scenery gives way to it: from a seed of the
        // device's, one start in 63 put it on the pine's cell and took the pine away.
        engine::Random::InitState(Seed);
        MakeLand();
    }
    void TearDown() override {
        _land.reset();
        _landGrid.reset();
        CityTest::TearDown();
    }

    static StorageDictionary LandGridStorage() {
        return StorageController::GameRoot().GetStorageDict("Island02").GetStorageDict("IsometricGrid");
    }
    static StorageDictionary ExpansionsStorage() {
        return StorageController::GameRoot().GetStorageDict("Island02").GetStorageDict("Expansions");
    }
    static StorageDictionary CostPosition() { return StorageController::GameRoot().GetStorageDict("ExpansionCostManager"); }

    const GridTileProperties* LandKind(std::string_view name) const {
        for (const auto& kind : _landTiles)
            if (kind->BaseKey() == name) return kind.get();
        return PropertiesOf(name);
    }
    CityGrid::PropertiesLookup LandKinds() const {
        return [this](std::string_view name) { return LandKind(name); };
    }

    // The grid and the land read from the save (a new game on the first call), the pine put on block
    // 1 before the land's first pass, which then runs; `announced` counts the land's events from
    // here.
    void MakeLand() {
        _land.reset();
        std::vector<SurfaceType> surfaces(static_cast<std::size_t>(LandSize.u * LandSize.v), SurfaceType::Grass);
        for (std::int32_t v = 0; v < LandSize.v; ++v) surfaces[static_cast<std::size_t>(15 + v * LandSize.u)] = SurfaceType::Water;
        _landGrid = std::make_unique<CityGrid>(LandGridStorage(), LandSize, std::move(surfaces), false);
        _landGrid->SetIdentifierSource([this] { return "land-" + std::to_string(++_identifiers); });
        _landGrid->Load(LandKinds());
        if (_landGrid->Placed().empty()) {
            const GridTileProperties* pine = PropertiesOf("pine");
            _landGrid->Add(CityGrid::NewTile{.uniqueIdentifier = {}, .prefabName = "pine", .properties = pine,
                                             .size = pine->Size(), .mirrored = false, .storage = StorageDictionary(),
                                             .savedKey = {}},
                           PinePlace, true);
        }
        _land = std::make_unique<CityLand>(
            ExpansionsStorage(),
            std::vector<LandBlock::Definition>{{.index = {0, 0}, .initiallyUnlocked = true},
                                               {.index = {1, 0}, .hasChest = true},
                                               {.index = {2, 0}, .automaticUnlock = true},
                                               {.index = {3, 0}}},
            _landGrid.get(),
            LandPrices([this] { return DrawCost(); }, [this] { return NextCost(); }, &GameMultipliers()), LandKinds());
        LandChange start;
        _land->Start(start);
        announced = 0;
        _land->LandChangedEvent += [this](const LandChange& change) {
            ++announced;
            last = change;
        };
    }

    std::int32_t NextCost() const {
        const std::int32_t at = CostPosition().Get<std::int32_t>("CurrentPosition", 0);
        return Costs[static_cast<std::size_t>(std::min<std::int32_t>(at, static_cast<std::int32_t>(Costs.size()) - 1))];
    }
    std::int32_t DrawCost() const {
        const std::int32_t cost = NextCost();
        const std::int32_t at = CostPosition().Get<std::int32_t>("CurrentPosition", 0);
        if (at < static_cast<std::int32_t>(Costs.size())) CostPosition().Set("CurrentPosition", at + 1);
        return cost;
    }

    LandBlock& Block(std::int32_t u) const { return *_land->GetBlock(u, 0); }
    static std::vector<std::uint8_t> Tree() {
        return StorageWriter::Encode(StorageValue(StorageController::GameRoot().InternalDictionary()));
    }

    static constexpr GridIndex PinePlace{9, 1};
    // A seed whose chest on block 1 leaves the pine standing.
    static constexpr std::uint32_t Seed = 1;
    static inline const std::vector<std::int32_t> Costs{100000, 120000, 300000};

    CombinedPropertiesDictionary _landConfig{
        ConfigurationText{"BuySign.type=expansionSign\nBuySign.blocksX=1\nBuySign.blocksY=1\nBuySign.surface=all\n"
                          "ExpansionChest.type=expansionChest\nExpansionChest.blocksX=1\nExpansionChest.blocksY=1\n"
                          "ExpansionChest.surface=all\n"},
        PropertiesDictionary(Parser::ParsePropertyFileFormat(""))};
    std::vector<std::unique_ptr<GridTileProperties>> _landTiles;
    std::unique_ptr<CityGrid> _landGrid;
    std::unique_ptr<CityLand> _land;
    int announced = 0;
    LandChange last;
};

}  // namespace kor::testing
