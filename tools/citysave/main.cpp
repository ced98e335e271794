// Adds a small city of every building kind to a saved game: the play scripts' test save
// (tests/play/data/city, made by tools/make-city-save). Usage: kor5-city-save DATA_DIR
//
// The buildings stand along a road on the first island's initial land, working: a cottage and a
// townhouse without road, a bakery whose full profit waits, a market without staff yet, a boutique
// whose converted gold waits, a park, a fountain, a flower bed and a clock tower that boosts its
// neighbours when the island loads. The island's and the game's totals grow by what the buildings
// bring, so the loaded game agrees with its buildings.
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "buildings/FullProfitCollectBehaviour.h"
#include "buildings/MultiTapProfitCollectBehaviour.h"
#include "economy/currency/Currencies.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/storage/StorageController.h"

namespace {

using kor::StorageDictionary;

struct Placed {
    const char* key;
    kor::GridIndex index;
    bool hasRoad;
    std::int32_t happiness, people, maxPeople, employees, jobs;
    const char* profit;  // full-staff profit per period, "" for none
};

void AddTile(const StorageDictionary& grid, const char* key, kor::GridIndex index, const StorageDictionary& tile) {
    StorageDictionary entry;
    entry.Set("Index", index.Serialize());
    entry.Set("Mirrored", false);
    entry.Set("PrefabName", std::string(key));
    entry.Set("GridTile", tile);
    grid.Set(index.ToString(), entry);
}

void Add(const StorageDictionary& dictionary, std::string_view key, std::int32_t amount) {
    dictionary.Set(key, dictionary.Get<std::int32_t>(key, 0) + amount);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kor5-city-save DATA_DIR\n");
        return 2;
    }
    kor::StorageController::Initialize(std::string(argv[1]) + "/Storage");
    const StorageDictionary& game = kor::StorageController::GameRoot();
    const StorageDictionary island = game.GetStorageDict("Island01");
    const StorageDictionary grid = island.GetStorageDict("IsometricGrid");

    for (std::int32_t u = 19; u <= 31; ++u) {
        StorageDictionary road;
        AddTile(grid, "Road", kor::GridIndex(u, 14), road);
    }
    const std::vector<Placed> city{
        {"residentialCottage", {21, 13}, true, 0, 12, 12, 0, 0, ""},
        {"commercialBakery", {24, 13}, true, 0, 0, 0, 8, 8, "Cash,60,XP,2"},
        {"commercialMarket", {28, 13}, true, 0, 0, 0, 0, 30, ""},
        {"commercialBoutique", {31, 13}, true, 0, 0, 0, 0, 40, ""},
        {"communityPark", {21, 16}, true, 20, 0, 0, 0, 0, ""},
        {"decorationFountain", {23, 15}, true, 10, 0, 0, 0, 0, ""},
        {"decorationFlowerBed", {24, 15}, true, 3, 0, 0, 0, 0, ""},
        {"landmarkClockTower", {27, 16}, true, 30, 0, 0, 0, 0, ""},
        {"residentialTownhouse", {21, 20}, false, 0, 0, 40, 0, 0, ""},
    };
    const StorageDictionary islandState = island.GetStorageDict("IslandState");
    const StorageDictionary gameState = game.GetStorageDict("GameState");
    for (const Placed& b : city) {
        StorageDictionary tile;
        tile.Set("State", std::int32_t{3});
        tile.Set("HasRoad", b.hasRoad);
        tile.Set("BoostedPercentage", std::int32_t{0});
        tile.Set("happiness", b.happiness);
        tile.Set("WasBuiltWithCash", true);
        if (b.maxPeople > 0) {
            tile.Set("people", b.people);
            tile.Set("maxPeople", b.maxPeople);
        }
        if (b.jobs > 0) {
            tile.Set("employees", b.employees);
            tile.Set("maxEmployees", b.jobs);
        }
        if (*b.profit != '\0') {
            const kor::Currencies profit = kor::Currencies::Parse(b.profit);
            tile.Set("profit", profit);
            const kor::FullProfitCollectBehaviour waiting(profit, kor::CurrenciesEarnedReason::BuildingCollect, true, 0);
            tile.Set("ProfitCollectBehaviour", waiting.Serialize());
            tile.Set("ProfitBehaviourType", std::int32_t{0});
        }
        if (std::string(b.key) == "commercialBoutique") {
            tile.Set("profit", kor::Currencies::Parse("Cash,2500,XP,20"));
            const kor::MultiTapProfitCollectBehaviour converted(kor::Currencies::Parse("Gold,3"),
                                                                kor::CurrenciesEarnedReason::CurrencyConversion);
            tile.Set("ProfitCollectBehaviour", converted.Serialize());
            tile.Set("ProfitBehaviourType", std::int32_t{1});
        }
        AddTile(grid, b.key, b.index, tile);
        Add(islandState, "Happiness", b.happiness);
        Add(islandState, "Population", b.people);
        Add(islandState, "Housing", b.maxPeople);
        Add(islandState, "Employees", b.employees);
        Add(islandState, "Jobs", b.jobs);
        Add(gameState, "GlobalHappiness", b.happiness);
        Add(gameState, "GlobalPopulation", b.people);
        Add(gameState, "GlobalHousing", b.maxPeople);
        Add(gameState, "GlobalEmployees", b.employees);
        Add(gameState, "GlobalJobs", b.jobs);
    }
    if (!kor::StorageController::Save()) {
        std::fprintf(stderr, "kor5-city-save: the save could not be written\n");
        return 1;
    }
    std::fprintf(stderr, "kor5-city-save: %zu buildings and 13 road tiles added\n", city.size());
    return 0;
}
