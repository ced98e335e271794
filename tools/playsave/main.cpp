// Writes the play scripts' test saves. It takes a data folder in which a new game was saved (the one
// tests/play/start.play leaves) and puts buildings on the first island, with their timers on the game
// clock of the next scripted run (which starts at 2025-01-01 00:00 UTC, as every play run does):
//   buildings  one building in each stage of a building's life (tests/play/data/buildings; the default)
//   city       a working city of every building kind along a road, and a house under construction
//              (tests/play/data/city)
//   full-island  the first island of the full-island content copy (the largest layout, made by
//              tools/make-full-island-content; KOR5_CONTENT_DIR names it) owned block by block and
//              filled: a building on every two-by-two square of land but one (671) and 120 fountains
//              on single cells (tests/play/data/full-island)
//   levelup    the city, two experience short of the second level (tests/play/data/levelup)
//   promotion  the city at the tenth level, where the promotion of the maker's other games begins
//              (tests/play/data/promotion)
//   quests     the first day's daily quests set: laying one more road achieves the roads quest,
//              whose reward reaches the second level (tests/play/data/quests)
//   balloons   the city with its first tutorials done, 100 minutes played and every balloon group
//              but cash tapped just now, so only cash balloons come (tests/play/data/balloons)
//   daily      that city at the sixth level with its first tutorials done (tests/play/data/daily)
//   fishing    that city with two fishing rods and the fishing event active, its quest waiting to be
//              started (tests/play/data/fishing)
//   advice     the same city where the residential advice comes first, then the advisor's balloon
//              and then a cash one (tests/play/data/advice)
//   rating     the balloons city at level 5, where a player may be asked to rate the game and is
//              asked to allow notifications at the start, with no language chosen on the device
//              (tests/play/data/rating)
//   chests     the balloons city just at the second level, whose reaching freed the first wooden chest,
//              with ten silver keys, no chest opened yet and the treasure-chest tutorial still to come
//              (every other tutorial done, as the new game of start.play has them)
//              (tests/play/data/chests)
//   offers     the city two experience short of the tenth level, where the one-time offers begin,
//              with keys for a key deal and both cranes busy (tests/play/data/offers)
// Usage: kor5-playsave DATA_DIR [buildings|city|levelup|full-island|quests|balloons|fishing|advice|promotion|daily|rating|chests|offers]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "city/profit/FullProfitCollectBehaviour.h"
#include "city/profit/MultiTapProfitCollectBehaviour.h"
#include "currency/Currencies.h"
#include "economy/properties/LevelProperties.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "engine/platform/Resources.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/storage/StorageController.h"
#include "foundation/values/DateTime.h"
#include "foundation/values/Decimal.h"
#include "islands/setup/IslandLayoutReader.h"
#include "islands/worldmap/AirshipState.h"
#include "islands/worldmap/platform/AirshipPlatformManager.h"

namespace {

using kor::StorageDictionary;

// The life states as the buildings save them.
constexpr std::int32_t Constructing = 1;
constexpr std::int32_t Normal = 3;

struct Placed {
    const char* key;
    std::int32_t u, v;        // the anchor: the footprint's largest cell
    std::int32_t sizeU, sizeV;
    std::int32_t state;       // the building's life state
    std::int32_t level;
    double constructionStart; // game seconds
    double constructionEnd;   // game seconds; 0: none
    double upgradeEnd;        // game seconds; 0: none
};

StorageDictionary Process(double start, double end, std::int32_t reason) {
    StorageDictionary process;
    process.Set("StartTime", start);
    process.Set("EndTime", end);
    process.Set("Speedupped", false);
    process.Set("Cancelled", false);
    process.Set("SpeedupCurrenciesSpentReason", reason);
    return process;
}

bool Overlaps(const kor::PropertiesDictionary& configuration, const StorageDictionary& entry, std::int32_t u,
              std::int32_t v, std::int32_t sizeU, std::int32_t sizeV) {
    const StorageDictionary index = entry.GetStorageDict("Index");
    const std::int32_t tileU = index.Get<std::int32_t>("U", -1), tileV = index.Get<std::int32_t>("V", -1);
    // A stored tile covers its configured size back from its anchor (scenery can be larger than a
    // cell); a mirrored one lies the other way round.
    const kor::GridTileProperties properties(configuration, entry.Get<std::string>("PrefabName", std::string()));
    std::int32_t tileSizeU = std::max(properties.Size().u, 1), tileSizeV = std::max(properties.Size().v, 1);
    if (entry.Get<bool>("Mirrored", false)) std::swap(tileSizeU, tileSizeV);
    return tileU - tileSizeU < u && u - sizeU < tileU && tileV - tileSizeV < v && v - sizeV < tileV;
}

// Takes the stored tiles off the given footprints; returns how many went.
std::size_t ClearFootprints(const kor::PropertiesDictionary& configuration, const StorageDictionary& grid,
                            const std::vector<Placed>& footprints) {
    std::vector<std::string> remove;
    for (const auto& entry : *grid.InternalDictionary()) {
        const kor::StorageMapPtr* map = entry.Value.TryGet<kor::StorageMapPtr>();
        if (map == nullptr || *map == nullptr) continue;
        for (const Placed& footprint : footprints)
            if (Overlaps(configuration, StorageDictionary(*map), footprint.u, footprint.v, footprint.sizeU,
                         footprint.sizeV)) {
                remove.emplace_back(entry.Key());
                break;
            }
    }
    for (const std::string& key : remove) grid.Remove(key);
    return remove.size();
}

void AddTile(const StorageDictionary& grid, const char* key, std::int32_t u, std::int32_t v, const StorageDictionary& tile) {
    StorageDictionary index;
    index.Set("U", u);
    index.Set("V", v);
    StorageDictionary entry;
    entry.Set("Index", index);
    entry.Set("Mirrored", false);
    entry.Set("PrefabName", std::string(key));
    entry.Set("GridTile", tile);
    grid.Set("(" + std::to_string(u) + "," + std::to_string(v) + ")", entry);
}

std::string Identifier(int number) {
    const std::string digits = std::to_string(number);
    return "00000000-0000-4000-8000-" + std::string(12 - digits.size(), '0') + digits;
}

// A building's tile record in its life state, with its construction or upgrade and the cranes they
// hold.
StorageDictionary BuildingRecord(const Placed& building, const std::string& identifier, bool hasRoad,
                                 StorageDictionary& craneJobs) {
    StorageDictionary tile;
    tile.Set("Mirrored", false);
    tile.Set("UniqueIdentifier", identifier);
    tile.Set("State", building.state);
    tile.Set("HasRoad", hasRoad);
    tile.Set("BoostedPercentage", static_cast<std::int32_t>(0));
    tile.Set("level", building.level);
    tile.Set("WasBuiltWithCash", true);
    double holdsUntil = 0;
    if (building.constructionEnd > 0) {
        tile.Set("ConstructionUpspeedableProcess",
                 Process(building.constructionStart, building.constructionEnd, 2));  // SpeedupBuild
        holdsUntil = building.constructionEnd;
    }
    if (building.upgradeEnd > 0) {
        tile.Set("UpgradeUpspeedableProcess", Process(0, building.upgradeEnd, 1));  // SpeedupUpgrade
        holdsUntil = building.upgradeEnd;
    }
    if (holdsUntil > 0) {
        StorageDictionary job;
        job.Set("UniqueIdentifier", identifier);
        job.Set("FinishTime", holdsUntil);
        job.Set("craneCount", building.constructionEnd > 0 ? 2 : 1);
        craneJobs.Set(identifier, job);
    }
    return tile;
}

// A house's capacity at a level, from the configuration the game loads.
std::int32_t Capacity(const kor::PropertiesDictionary& configuration, const char* key, std::int32_t level) {
    const kor::ResidentialBuildingProperties house(configuration, key);
    const std::vector<std::int32_t>& people = house.PeoplePerLevel();
    if (level < 0 || static_cast<std::size_t>(level) >= people.size()) {
        std::fprintf(stderr, "kor5-playsave: %s has no capacity for level %d\n", key, level);
        std::exit(1);
    }
    return people[static_cast<std::size_t>(level)];
}

void Add(const StorageDictionary& dictionary, std::string_view key, std::int32_t amount) {
    dictionary.Set(key, dictionary.Get<std::int32_t>(key, 0) + amount);
}

// A new game reaches the first island through the airship's first arrival, which lands it and places
// its platform. The buildings save is played from before that arrival: the airship hovering over the
// first island and no platform on it, so the map glides to the island as for a new player and the
// arrival plays over the saved buildings. (The city save stays landed: its scripts continue a game.)
void BeforeFirstArrival(const StorageDictionary& game) {
    const StorageDictionary airship = game.GetStorageDict("WorldMap").GetStorageDict("Airship");
    airship.Set(kor::AirshipState::StateKey, static_cast<std::int32_t>(kor::AirshipState::State::Hovering));
    const StorageDictionary island = game.GetStorageDict("Island01");
    island.GetStorageDict("AirshipPlatformManager").Remove(kor::AirshipPlatformManager::PlatformPlacedKey);
    const StorageDictionary grid = island.GetStorageDict("IsometricGrid");
    std::vector<std::string> platforms;
    for (const auto& entry : *grid.InternalDictionary()) {
        const kor::StorageMapPtr* map = entry.Value.TryGet<kor::StorageMapPtr>();
        if (map != nullptr && *map != nullptr &&
            StorageDictionary(*map).Get<std::string>("PrefabName", std::string()) == "airshipPlatform")
            platforms.emplace_back(entry.Key());
    }
    for (const std::string& key : platforms) grid.Remove(key);
}

// Just started and 15 minutes to go (its scaffolding rising), five minutes in with ten to go (its
// shell up), being upgraded for an hour, and finished at level 2.
std::size_t WriteBuildings(const StorageDictionary& game, const kor::PropertiesDictionary& configuration,
                           StorageDictionary& craneJobs) {
    const std::vector<Placed> buildings{
        {"commercialBakery", 21, 13, 2, 2, Constructing, 0, 0, 900, 0},
        {"commercialMarket", 26, 17, 3, 2, Constructing, 0, -300, 600, 0},
        {"residentialTownhouse", 25, 13, 2, 2, Normal, 1, 0, 0, 3600},
        {"residentialCottage", 21, 17, 2, 2, Normal, 2, 0, 0, 0},
    };
    const StorageDictionary grid = game.GetStorageDict("Island01").GetStorageDict("IsometricGrid");
    const std::size_t cleared = ClearFootprints(configuration, grid, buildings);
    const StorageDictionary islandState = game.GetStorageDict("Island01").GetStorageDict("IslandState");
    const StorageDictionary gameState = game.GetStorageDict("GameState");
    int number = 0;
    for (const Placed& building : buildings) {
        StorageDictionary tile = BuildingRecord(building, Identifier(++number), false, craneJobs);
        // The houses stand: their capacity counts in the island's housing; without a road nobody
        // moves in.
        if (building.state == Normal && std::string_view(building.key).starts_with("residential")) {
            const std::int32_t capacity = Capacity(configuration, building.key, building.level);
            tile.Set("people", std::int32_t{0});
            tile.Set("maxPeople", capacity);
            Add(islandState, "Housing", capacity);
            Add(gameState, "GlobalHousing", capacity);
        }
        AddTile(grid, building.key, building.u, building.v, tile);
    }
    // Gold enough to speed a construction up.
    game.GetStorageDict("GameState").GetStorageDict("EarnedBalance").Set("Gold", kor::Decimal(200));
    std::printf("kor5-playsave: %zu buildings on Island01, %zu scenery tiles moved out of their way\n",
                buildings.size(), cleared);
    return buildings.size();
}

// The city: a cottage and a townhouse (without road), a bakery whose full profit waits, a market
// without staff yet, a boutique whose converted gold waits, a park, a fountain, a flower bed and a
// clock tower that boosts its neighbours when the island loads, all working along a road; and a
// cottage under construction beside them with its cranes. The island's and the game's totals grow
// by what the working buildings bring, so the loaded game agrees with its buildings.
struct Working {
    Placed at;
    bool hasRoad;
    std::int32_t happiness, employees, jobs;
    const char* profit;  // a full profit waiting, "" for none
    const char* converted;  // converted currencies waiting to be collected a unit a tap, "" for none
};

std::size_t WriteCity(const StorageDictionary& game, const kor::PropertiesDictionary& configuration,
                      StorageDictionary& craneJobs) {
    auto working = [](const char* key, std::int32_t u, std::int32_t v, std::int32_t sizeU, std::int32_t sizeV) {
        return Placed{key, u, v, sizeU, sizeV, Normal, 0, 0, 0, 0};
    };
    const std::vector<Working> city{
        {working("residentialCottage", 21, 13, 2, 2), true, 0, 0, 0, "", ""},
        {working("commercialBakery", 24, 13, 2, 2), true, 0, 8, 8, "Cash,60,XP,2", ""},
        {working("commercialMarket", 28, 13, 3, 2), true, 0, 0, 30, "", ""},
        {working("commercialBoutique", 31, 13, 2, 2), true, 0, 0, 40, "", "Gold,3"},
        {working("communityPark", 21, 16, 2, 2), true, 20, 0, 0, "", ""},
        {working("decorationFountain", 23, 15, 1, 1), true, 10, 0, 0, "", ""},
        {working("decorationFlowerBed", 24, 15, 1, 1), true, 3, 0, 0, "", ""},
        {working("landmarkClockTower", 27, 16, 2, 2), true, 30, 0, 0, "", ""},
        {working("residentialTownhouse", 21, 20, 2, 2), false, 0, 0, 0, "", ""},
    };
    // Ten minutes in with twenty to go: its shell up, two cranes over it.
    const Placed site{"residentialCottage", 25, 19, 2, 2, Constructing, 0, -600, 1200, 0};
    constexpr std::int32_t RoadV = 14, RoadFromU = 19, RoadToU = 31;

    const StorageDictionary island = game.GetStorageDict("Island01");
    const StorageDictionary grid = island.GetStorageDict("IsometricGrid");
    std::vector<Placed> footprints{site, {"Road", RoadToU, RoadV, RoadToU - RoadFromU + 1, 1, 0, 0, 0, 0, 0}};
    for (const Working& building : city) footprints.push_back(building.at);
    const std::size_t cleared = ClearFootprints(configuration, grid, footprints);

    for (std::int32_t u = RoadFromU; u <= RoadToU; ++u) AddTile(grid, "Road", u, RoadV, StorageDictionary());
    const StorageDictionary islandState = island.GetStorageDict("IslandState");
    const StorageDictionary gameState = game.GetStorageDict("GameState");
    int number = 0;
    for (const Working& building : city) {
        StorageDictionary tile = BuildingRecord(building.at, Identifier(++number), building.hasRoad, craneJobs);
        tile.Set("happiness", building.happiness);
        // A house on the road is full; one without a road stays empty.
        std::int32_t people = 0, maxPeople = 0;
        if (std::string_view(building.at.key).starts_with("residential")) {
            maxPeople = Capacity(configuration, building.at.key, building.at.level);
            people = building.hasRoad ? maxPeople : 0;
            tile.Set("people", people);
            tile.Set("maxPeople", maxPeople);
        }
        if (building.jobs > 0) {
            tile.Set("employees", building.employees);
            tile.Set("maxEmployees", building.jobs);
        }
        if (*building.profit != '\0') {
            const kor::Currencies profit = kor::Currencies::Parse(building.profit);
            tile.Set("profit", profit);
            const kor::FullProfitCollectBehaviour waiting(profit, kor::CurrenciesEarnedReason::BuildingCollect, true, 0);
            tile.Set("ProfitCollectBehaviour", waiting.Serialize());
            tile.Set("ProfitBehaviourType", std::int32_t{0});
        }
        if (*building.converted != '\0') {
            tile.Set("profit", kor::Currencies::Parse("Cash,2500,XP,20"));
            const kor::MultiTapProfitCollectBehaviour converted(kor::Currencies::Parse(building.converted),
                                                                kor::CurrenciesEarnedReason::CurrencyConversion);
            tile.Set("ProfitCollectBehaviour", converted.Serialize());
            tile.Set("ProfitBehaviourType", std::int32_t{1});
        }
        AddTile(grid, building.at.key, building.at.u, building.at.v, tile);
        Add(islandState, "Happiness", building.happiness);
        Add(islandState, "Population", people);
        Add(islandState, "Housing", maxPeople);
        Add(islandState, "Employees", building.employees);
        Add(islandState, "Jobs", building.jobs);
        Add(gameState, "GlobalHappiness", building.happiness);
        Add(gameState, "GlobalPopulation", people);
        Add(gameState, "GlobalHousing", maxPeople);
        Add(gameState, "GlobalEmployees", building.employees);
        Add(gameState, "GlobalJobs", building.jobs);
    }
    AddTile(grid, site.key, site.u, site.v, BuildingRecord(site, Identifier(++number), false, craneJobs));
    std::printf("kor5-playsave: a city of %zu buildings and %d road tiles on Island01, %zu scenery tiles moved "
                "out of their way\n",
                city.size() + 1, RoadToU - RoadFromU + 1, cleared);
    return city.size() + 1;
}

// The full island: every block owned, the scenery and buy signs of its locked land gone, and on
// the free land, row by row, a building on every square of two by two cells but one below the
// airship's platform (cottages, bakeries, townhouses, boutiques, parks and a clock tower in turn: 671
// on the largest layout), then a fountain on each free cell until there are 120. No roads: the land
// holds the buildings alone, none staffed or lived in.
constexpr int FullIslandBuildings = 600;
constexpr int FullIslandFountains = 120;

int WriteFullIsland(const StorageDictionary& game, const kor::PropertiesDictionary& configuration) {
    const std::optional<kor::IslandSetup> layout = kor::IslandLayoutReader::Load(kor::IslandId::Island01);
    if (!layout || layout->Size().u * layout->Size().v < 72 * 64) {
        std::fprintf(stderr, "kor5-playsave: the first island is not the largest layout: run it on the full-island "
                             "content copy (KOR5_CONTENT_DIR)\n");
        return 1;
    }
    const StorageDictionary island = game.GetStorageDict("Island01");
    for (const kor::IslandSetup::Expansion& block : layout->Expansions())
        island.GetStorageDict("Expansions").GetStorageDict(block.Index.ToString()).Set("Unlocked", true);
    const StorageDictionary grid = island.GetStorageDict("IsometricGrid");
    std::vector<std::string> gone;
    for (const auto& entry : *grid.InternalDictionary()) {
        const kor::StorageMapPtr* map = entry.Value.TryGet<kor::StorageMapPtr>();
        if (map == nullptr || *map == nullptr) continue;
        const std::string kind = StorageDictionary(*map).Get<std::string>("PrefabName", std::string());
        if (kind.starts_with("scenery") || kind == "BuySign") gone.emplace_back(entry.Key());
    }
    for (const std::string& key : gone) grid.Remove(key);

    const std::int32_t width = layout->Size().u, height = layout->Size().v;
    std::vector<bool> taken(static_cast<std::size_t>(width * height), false);
    const auto at = [width](std::int32_t u, std::int32_t v) { return static_cast<std::size_t>(u + v * width); };
    // What stays (the airship's platform, chests) keeps its cells.
    for (const auto& entry : *grid.InternalDictionary()) {
        const kor::StorageMapPtr* map = entry.Value.TryGet<kor::StorageMapPtr>();
        if (map == nullptr || *map == nullptr) continue;
        for (std::int32_t v = 0; v < height; ++v)
            for (std::int32_t u = 0; u < width; ++u)
                if (Overlaps(configuration, StorageDictionary(*map), u, v, 1, 1)) taken[at(u, v)] = true;
    }
    const auto freeLand = [&](std::int32_t u, std::int32_t v) {
        const kor::SurfaceType surface = (*layout)(u, v);
        return surface != kor::SurfaceType::Water && surface != kor::SurfaceType::None && !taken[at(u, v)];
    };

    const char* const kinds[] = {"residentialCottage", "commercialBakery",   "residentialTownhouse", "commercialBoutique",
                                 "communityPark",      "residentialCottage", "commercialBakery",     "landmarkClockTower"};
    const StorageDictionary islandState = island.GetStorageDict("IslandState");
    const StorageDictionary gameState = game.GetStorageDict("GameState");
    StorageDictionary noCranes;
    int buildings = 0, fountains = 0, number = 1000;
    // The squares of free land, pairs of rows and columns first, then any the land still holds.
    using GridIndexPair = std::pair<std::int32_t, std::int32_t>;
    std::vector<GridIndexPair> squares;
    for (std::int32_t step = 2; step >= 1; --step)
        for (std::int32_t v = 1; v < height; v += step)
            for (std::int32_t u = 1; u < width; u += step) {
                if (!freeLand(u, v) || !freeLand(u - 1, v) || !freeLand(u, v - 1) || !freeLand(u - 1, v - 1)) continue;
                squares.emplace_back(u, v);
                for (std::int32_t dv = 0; dv < 2; ++dv)
                    for (std::int32_t du = 0; du < 2; ++du) taken[at(u - du, v - dv)] = true;
            }
    // Below the airship's platform, where the camera looks when the island opens, the nearest square
    // holds a cottage (the play script opens its popup) and the next one stays free (and no fountain
    // takes it: the play script places a building there).
    if (squares.size() < 2) {
        std::fprintf(stderr, "kor5-playsave: the first island has no free land\n");
        return 1;
    }
    const GridIndexPair view{layout->AirshipIndex().u + 4, layout->AirshipIndex().v + 4};
    const auto distance = [&view](const GridIndexPair& square) {
        return (square.first - view.first) * (square.first - view.first) +
               (square.second - view.second) * (square.second - view.second);
    };
    std::stable_sort(squares.begin(), squares.end(),
                     [&distance](const GridIndexPair& a, const GridIndexPair& b) { return distance(a) < distance(b); });
    const GridIndexPair cottage = squares[0];
    const GridIndexPair freeSquare = squares[1];
    squares.erase(squares.begin() + 1);
    std::sort(squares.begin(), squares.end(),
              [](const GridIndexPair& a, const GridIndexPair& b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    for (const auto& [u, v] : squares) {
        const char* key = GridIndexPair{u, v} == cottage ? "residentialCottage" : kinds[buildings % 8];
        StorageDictionary tile =
            BuildingRecord(Placed{key, u, v, 2, 2, Normal, 0, 0, 0, 0}, Identifier(++number), false, noCranes);
        // Without a road nobody moves in and nobody works: the houses count as housing only.
        if (std::string_view(key).starts_with("residential")) {
            const std::int32_t capacity = Capacity(configuration, key, 0);
            tile.Set("people", std::int32_t{0});
            tile.Set("maxPeople", capacity);
            Add(islandState, "Housing", capacity);
            Add(gameState, "GlobalHousing", capacity);
        }
        AddTile(grid, key, u, v, tile);
        ++buildings;
    }
    for (std::int32_t v = 0; v < height && fountains < FullIslandFountains; ++v) {
        for (std::int32_t u = 0; u < width && fountains < FullIslandFountains; ++u) {
            if (!freeLand(u, v)) continue;
            AddTile(grid, "decorationFountain", u, v,
                    BuildingRecord(Placed{"decorationFountain", u, v, 1, 1, Normal, 0, 0, 0, 0}, Identifier(++number),
                                   false, noCranes));
            taken[at(u, v)] = true;
            ++fountains;
        }
    }
    if (buildings < FullIslandBuildings || fountains < FullIslandFountains) {  // the layout has shrunk
        std::fprintf(stderr, "kor5-playsave: the first island holds only %d buildings and %d fountains\n", buildings,
                     fountains);
        return 1;
    }
    std::size_t freeCells = 0;
    for (std::int32_t v = 0; v < height; ++v)
        for (std::int32_t u = 0; u < width; ++u) freeCells += freeLand(u, v) ? 1 : 0;
    // Cash enough to place another building.
    gameState.GetStorageDict("EarnedBalance").Set("Cash", kor::Decimal(100000));
    std::printf("kor5-playsave: %d buildings and %d fountains on the full Island01 (%zu land cells left free), %zu "
                "scenery tiles and signs gone; a cottage stands at (%d,%d) and the free square's anchor is (%d,%d), "
                "below the airship's platform\n",
                buildings, fountains, freeCells, gone.size(), cottage.first, cottage.second, freeSquare.first,
                freeSquare.second);
    return 0;
}

// The day's quests of the quests save: a roads quest one road from its target of 3, a collect quest
// and a residential quest, with the day ending at the first midnight of the scripted run; the player
// ten experience short of the second level.
void WriteQuests(const StorageDictionary& game) {
    StorageDictionary quests = game.GetStorageDict("QuestsManager");
    quests.Set("endTimeStampTicks", kor::DateTime(2025, 1, 2, 0, 0, 0, kor::DateTimeKind::Utc).Ticks());
    const std::int32_t roads = game.GetStorageDict("GameStats").Get<std::int32_t>("NumberOfRoadsBuilt", 0);
    const std::int32_t collected = game.GetStorageDict("GameStats").Get<std::int32_t>("TimesCollected", 0);
    StorageDictionary daily;
    const auto quest = [](std::int64_t progress, std::int64_t lastValue, std::int64_t target, const char* reward) {
        StorageDictionary progressor;
        progressor.Set("Progress", progress);
        progressor.Set("LastStateValue", lastValue);
        StorageDictionary goal;
        goal.Set("TargetAmount", target);
        goal.Set("Reward", kor::Currencies::Parse(reward).Serialize());
        goal.Set("CollectedKey", false);
        StorageDictionary stored;
        stored.Set("Progressor", progressor);
        stored.Set("Target", goal);
        stored.Set("IsAchieved", false);
        return stored;
    };
    StorageDictionary today;
    today.Set("dailyRoads", quest(2, roads, 3, "Cash,300,XP,20"));
    today.Set("dailyCollect", quest(0, collected, 5, "Cash,1000,XP,30"));
    today.Set("dailyResidential", quest(0, game.GetStorageDict("GameStats").Get<std::int32_t>(
                                              "NumberOfResidentialBuildingsBuilt", 0), 1, "Cash,1500,XP,40"));
    daily.Set("DailyQuests", today);
    daily.Set("DailyQuestGroupIndex", static_cast<std::int32_t>(0));
    quests.Set("DailyQuestsManager", daily);
    // Ten experience short of the second level: the roads quest's reward reaches it.
    game.GetStorageDict("GameState").GetStorageDict("EarnedBalance").Set("XP", kor::Decimal(240));
    std::printf("kor5-playsave: three daily quests, the roads one at 2 of 3, ten experience short of level 2\n");
}

}  // namespace

// The balloons save: the initial tutorials completed as the tutorial records it, 100 minutes of play,
// and every balloon group but cash tapped at that minute, so their cooldowns hold all through a run.
void WriteBalloons(const StorageDictionary& game) {
    constexpr std::int64_t MinutesPlayed = 100;
    game.GetStorageDict("GameState").Set("TotalMinutesPlayed", MinutesPlayed);
    const StorageDictionary tutorials = game.GetStorageDict("TutorialManager");
    for (int tutorial = 1; tutorial <= 5; ++tutorial)
        tutorials.GetStorageDict(std::to_string(tutorial)).Set("IsCompleted", true);
    for (const char* group : {"Upgrade", "Community", "Residential", "Unemployed", "XP", "Advisor", "SilverKey", "FishingRod"})
        game.GetStorageDict(group).Set("MinutesPlayedAtLastClick", MinutesPlayed);
    std::printf("kor5-playsave: initial tutorials done, only cash balloons available\n");
}

// The daily save: the balloons save at the sixth level, where the daily rewards run, with no daily
// reward ever offered.
void WriteDaily(const StorageDictionary& game, const kor::CombinedPropertiesDictionary& configuration) {
    WriteBalloons(game);
    const kor::LevelProperties sixth(configuration, "level006");
    game.GetStorageDict("GameState").GetStorageDict("EarnedBalance").Set("XP", kor::Decimal(sixth.XpNeeded()));
    game.GetStorageDict("GameState").Set("Level", static_cast<std::int32_t>(6));
    game.Remove("DailyRewardsManager");
    std::printf("kor5-playsave: level 6, initial tutorials done, no daily reward yet\n");
}

// The fishing save: two rods held and the event active, so its quest waits from the first frame.
void WriteFishing(const StorageDictionary& game) {
    game.GetStorageDict("GameState").GetStorageDict("EarnedBalance").Set("FishingRod", kor::Decimal(2));
    game.GetStorageDict("FishingEvent").Set("IsActive", true);
    std::printf("kor5-playsave: two fishing rods, the fishing event active\n");
}

// The advice save: the balloons save, but the residential advice group (the city's jobs outnumber its
// homes) comes at once, the advisor's after one minute of play and the cash group after two, while
// every other group waits all through a run.
void WriteAdvice(const StorageDictionary& game) {
    WriteBalloons(game);
    constexpr std::int64_t MinutesPlayed = 100;
    game.GetStorageDict("Residential").Set("MinutesPlayedAtLastClick", MinutesPlayed - 10);
    game.GetStorageDict("Advisor").Set("MinutesPlayedAtLastClick", MinutesPlayed - 14);
    game.GetStorageDict("Cash").Set("MinutesPlayedAtLastClick", MinutesPlayed - 6);
    std::printf("kor5-playsave: residential advice now, the advisor after a minute, cash after two\n");
}

int main(int argc, char** argv) {
    const std::string kind = argc == 3 ? argv[2] : "buildings";
    if (argc < 2 || argc > 3 ||
        (kind != "buildings" && kind != "city" && kind != "levelup" && kind != "full-island" && kind != "quests" &&
         kind != "balloons" && kind != "fishing" && kind != "advice" && kind != "promotion" && kind != "daily" && kind != "rating" && kind != "chests" && kind != "offers")) {
        std::fprintf(stderr,
                     "usage: kor5-playsave DATA_DIR [buildings|city|levelup|full-island|quests|balloons|fishing|advice|promotion|daily|rating|chests|offers]\n");
        return 2;
    }
    kor::StorageController::Initialize(std::string(argv[1]) + "/Storage");
    const StorageDictionary& game = kor::StorageController::GameRoot();
    if (!game.Contains("Island01")) {
        std::fprintf(stderr, "kor5-playsave: no game with a first island in %s\n", argv[1]);
        return 1;
    }
    // The game clock reads 0 when the scripted run starts.
    const StorageDictionary gameClock = game.GetStorageDict("Timing").GetStorageDict("GameGroup");
    gameClock.Set("BaseTime", static_cast<std::int64_t>(0));
    gameClock.Set("StartTicks", kor::DateTime(2025, 1, 1, 0, 0, 0, kor::DateTimeKind::Utc).Ticks());
    gameClock.Set("Scale", 1.0);

    // The content the game reads: the shipped one, or the copy the environment names (as for the game).
    if (const char* copy = std::getenv("KOR5_CONTENT_DIR"); copy == nullptr || *copy == '\0')
        engine::Resources::SetContentRoot(KOR5_CONTENT_DIR);
    // The configuration the game ships, without the web service's overrides.
    const kor::CombinedPropertiesDictionary configuration("kor5.objects",
                                                          kor::PropertiesDictionary(kor::OrderedStringDictionary()));

    StorageDictionary cranes = game.GetStorageDict("CraneManager");
    StorageDictionary jobs = cranes.GetStorageDict("Buildings");
    std::int32_t craneCount = 5;
    if (kind == "quests") {
        WriteQuests(game);
    } else if (kind == "full-island") {
        if (WriteFullIsland(game, configuration) != 0) return 1;
    } else if (kind == "city") {
        WriteCity(game, configuration, jobs);
    } else if (kind == "balloons") {
        WriteCity(game, configuration, jobs);
        WriteBalloons(game);
    } else if (kind == "daily") {
        WriteCity(game, configuration, jobs);
        WriteDaily(game, configuration);
    } else if (kind == "fishing") {
        WriteCity(game, configuration, jobs);
        WriteBalloons(game);
        WriteFishing(game);
    } else if (kind == "advice") {
        WriteCity(game, configuration, jobs);
        WriteAdvice(game);
    } else if (kind == "promotion") {
        // The tenth level: 5000 experience, the tenth level's threshold.
        WriteCity(game, configuration, jobs);
        game.GetStorageDict("GameState").Set("Level", static_cast<std::int32_t>(10));
        game.GetStorageDict("GameState").GetStorageDict("EarnedBalance").Set("XP", kor::Decimal(5000));
    } else if (kind == "rating") {
        // Level 5 begins at 1500 experience; 1600 stays within it (the next begins at 2000).
        WriteCity(game, configuration, jobs);
        WriteBalloons(game);
        game.GetStorageDict("GameState").Set("Level", static_cast<std::int32_t>(5));
        game.GetStorageDict("GameState").GetStorageDict("EarnedBalance").Set("XP", kor::Decimal(1600));
        // No language kept with the device: the game picks the device's, as a script's "# language:" sets it.
        kor::StorageController::DeviceRoot().GetStorageDict("Settings").Remove("CultureIdentifier");
        std::printf("kor5-playsave: the city at level 5, no language chosen\n");
    } else if (kind == "chests") {
        // The balloons city at the start of the second level (250 experience), with the ten silver
        // keys a silver chest costs. Reaching that level freed the first wooden chest, which the
        // chest manager dates long past; none has been opened, and the treasure-chest tutorial is
        // still to come.
        WriteCity(game, configuration, jobs);
        WriteBalloons(game);
        game.GetStorageDict("GameState").Set("Level", static_cast<std::int32_t>(2));
        game.GetStorageDict("GameState").GetStorageDict("EarnedBalance").Set("XP", kor::Decimal(250));
        game.GetStorageDict("GameState").GetStorageDict("EarnedBalance").Set("SilverKey", kor::Decimal(10));
        game.Remove("TreasureChestManager");
        game.GetStorageDict("TreasureChestManager").Set("LastWoodenChestCollectTime", kor::DateTime{});
        game.GetStorageDict("TutorialManager").GetStorageDict("12").Set("IsCompleted", false);
        std::printf("kor5-playsave: level 2, the free wooden chest, ten silver keys, the chest tutorial to come\n");
    } else if (kind == "offers") {
        // The city two experience short of the tenth level (5000 experience), where the one-time
        // offers begin: collecting the bakery's profit reaches it.
        WriteCity(game, configuration, jobs);
        game.GetStorageDict("GameState").Set("Level", static_cast<std::int32_t>(9));
        game.GetStorageDict("GameState").GetStorageDict("EarnedBalance").Set("XP", kor::Decimal(4998));
        // Keys for a key deal, and no crane free: the site under construction holds both, so an
        // upgrade asks for a crane to be hired (three refusals bring the crane offer).
        game.GetStorageDict("GameState").GetStorageDict("EarnedBalance").Set("SilverKey", kor::Decimal(200));
        game.GetStorageDict("GameState").GetStorageDict("EarnedBalance").Set("GoldKey", kor::Decimal(60));
        craneCount = 2;
        std::printf("kor5-playsave: two experience short of level 10, 200 silver and 60 gold keys, both cranes busy\n");
    } else if (kind == "levelup") {
        // The city two experience short of the second level: collecting the bakery's profit (two
        // experience) reaches it.
        WriteCity(game, configuration, jobs);
        game.GetStorageDict("GameState").GetStorageDict("EarnedBalance").Set("XP", kor::Decimal(248));
    } else {
        BeforeFirstArrival(game);
        WriteBuildings(game, configuration, jobs);
    }
    cranes.Set("craneCount", craneCount);
    if (!kor::StorageController::Save()) {
        std::fprintf(stderr, "kor5-playsave: the save could not be written\n");
        return 1;
    }
    return 0;
}
