// The city the building benchmarks measure, on the headless game core (BenchGame.h): the
// collaborators of an island (configuration of four building kinds under the names of the game's
// pictures, the overlay canvas, the tile and icon templates) and the largest layout's save with every
// block owned and a city stored on it: working buildings on pairs of land cells, row by row (in every
// group of 20, 12 bakeries with a full profit waiting, 7 cottages and a clock tower), then fountains
// on single free land cells. The island itself is opened by the benchmark, as it measures it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BenchGame.h"
#include "buildings/BuildingTemplates.h"
#include "city/profit/FullProfitCollectBehaviour.h"
#include "buildings/icons/GridTileIconAssetCollection.h"
#include "engine/core/GameObject.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/storage/StorageController.h"
#include "islands/setup/IslandBootstrapper.h"
#include "islands/setup/IslandLayoutReader.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "presentation/hud/OverlayManager.h"
#include "registry/PropertiesTileConfiguration.h"

namespace kor::bench {

// Each line is name.property=value, and the part before the dot is the name a stored tile record
// gives as its PrefabName, so renaming a building here means changing the matching key in
// StoreCity as well. Store repeats some of the figures: 8 jobs, 60 cash and 2 XP for a bakery, and
// 12 people for a cottage. Change them in both places to keep the bakeries fully staffed and the
// cottages full.
inline constexpr const char* CityConfig =
    "level1.type=level\nlevel1.xpNeeded=0\n"
    "start.type=startBalance\nstart.identifier=Default\nstart.startBalance=Cash,1000,Gold,10\n"
    "commercialBakery.type=commercial\ncommercialBakery.blocksX=2\ncommercialBakery.blocksY=2\n"
    "commercialBakery.surface=all\ncommercialBakery.constructionCost=Cash,800\ncommercialBakery.profitCash=[60]\n"
    "commercialBakery.profitXP=2\ncommercialBakery.profitDurationSeconds=300\ncommercialBakery.jobs=[8]\n"
    "commercialBakery.upgradeCash=[2000]\n"
    "residentialCottage.type=residential\nresidentialCottage.blocksX=2\nresidentialCottage.blocksY=2\n"
    "residentialCottage.surface=all\nresidentialCottage.constructionCost=Cash,500\nresidentialCottage.people=[12]\n"
    "decorationFountain.type=decoration\ndecorationFountain.blocksX=1\ndecorationFountain.blocksY=1\n"
    "decorationFountain.surface=all\ndecorationFountain.constructionCost=Cash,50\ndecorationFountain.happiness=[10]\n"
    "landmarkClockTower.type=landmark\nlandmarkClockTower.blocksX=2\nlandmarkClockTower.blocksY=2\n"
    "landmarkClockTower.surface=all\nlandmarkClockTower.constructionCost=Gold,10\n"
    "landmarkClockTower.boostPercentage=[10]\nlandmarkClockTower.boostTiles=[3]\nlandmarkClockTower.happiness=[30]\n"
    // The island's own tiles: the expansion chests that land blocks get when they are bought.
    "ExpansionChest.type=expansionChest\nExpansionChest.blocksX=1\nExpansionChest.blocksY=1\nExpansionChest.surface=all\n"
    "BuySign.type=expansionSign\nBuySign.blocksX=1\nBuySign.blocksY=1\nBuySign.surface=all\nBuySign.mirrorable=false\n";

// The full island of the largest layout: 680 two-by-two buildings (of the 684 its land holds in rows
// of pairs) and 120 fountains.
inline constexpr int FullIslandBuildings = 680;
// Together the two counts cover 680 * 4 + 120 = 2840 land cells.
inline constexpr int FullIslandFountains = 120;

// A city as the benchmarks store it on a layout's land, into an island's grid dictionary: working
// buildings on pairs of land cells, row by row (in every group of 20, 12 bakeries with a full profit
// waiting, 7 cottages and a clock tower), then fountains on single free land cells. `shift` moves
// the pattern of kinds along, so that two cities on one layout are not the same. Returns how many
// buildings and fountains it stored.
inline bool LandAt(const IslandSetup& layout, std::int32_t u, std::int32_t v) {
    const SurfaceType surface = layout(u, v);
    return surface != SurfaceType::Water && surface != SurfaceType::None;
}

inline void StoreTile(const StorageDictionary& grid, const char* key, GridIndex index, int slot) {
    StorageDictionary tile;
    tile.Set("State", std::int32_t{3});
    tile.Set("HasRoad", true);
    if (slot < 12) {
        tile.Set("employees", std::int32_t{8});
        tile.Set("maxEmployees", std::int32_t{8});
        const Currencies profit = Currencies::Parse("Cash,60,XP,2");
        tile.Set("profit", profit);
        tile.Set("ProfitCollectBehaviour",
                 FullProfitCollectBehaviour(profit, CurrenciesEarnedReason::BuildingCollect, true, 0).Serialize());
        tile.Set("ProfitBehaviourType", std::int32_t{0});
    } else if (slot < 19) {
        tile.Set("people", std::int32_t{12});
        tile.Set("maxPeople", std::int32_t{12});
    }
    StorageDictionary entry;
    entry.Set("Index", index.Serialize());
    entry.Set("Mirrored", false);
    entry.Set("PrefabName", std::string(key));
    entry.Set("GridTile", tile);
    grid.Set(index.ToString(), entry);
}

inline std::pair<int, int> StoreCityOn(const IslandSetup& layout, const StorageDictionary& grid, int buildings,
                                       int fountains, int shift = 0) {
    int storedBuildings = 0, storedFountains = 0;
    std::vector<bool> taken(static_cast<std::size_t>(layout.Size().u * layout.Size().v), false);
    const auto cell = [&layout](std::int32_t u, std::int32_t v) { return static_cast<std::size_t>(u + v * layout.Size().u); };
    for (std::int32_t v = 1; v < layout.Size().v && storedBuildings < buildings; v += 2) {
        for (std::int32_t u = 1; u < layout.Size().u && storedBuildings < buildings; u += 2) {
            bool land = true;
            for (std::int32_t dv = 0; dv < 2; ++dv)
                for (std::int32_t du = 0; du < 2; ++du) land = land && LandAt(layout, u - du, v - dv);
            if (!land) continue;
            const int slot = (storedBuildings + shift) % 20;
            const char* key = slot < 12 ? "commercialBakery" : slot < 19 ? "residentialCottage" : "landmarkClockTower";
            StoreTile(grid, key, GridIndex(u, v), slot);
            for (std::int32_t dv = 0; dv < 2; ++dv)
                for (std::int32_t du = 0; du < 2; ++du) taken[cell(u - du, v - dv)] = true;
            ++storedBuildings;
        }
    }
    for (std::int32_t v = 0; v < layout.Size().v && storedFountains < fountains; ++v) {
        for (std::int32_t u = 0; u < layout.Size().u && storedFountains < fountains; ++u) {
            if (!LandAt(layout, u, v) || taken[cell(u, v)]) continue;
            StoreTile(grid, "decorationFountain", GridIndex(u, v), 19);
            taken[cell(u, v)] = true;
            ++storedFountains;
        }
    }
    return {storedBuildings, storedFountains};
}

struct BenchCity : BenchGame {
    std::unique_ptr<PropertiesTileConfiguration> configuration;
    std::optional<IslandSetup> layout;
    StorageDictionary islandStorage;
    IslandBootstrapper::Services services;
    // Counts what was really stored, which falls short of the requested number when the land runs
    // out first; the benchmarks report these counts.
    int storedBuildings = 0;
    int storedFountains = 0;

    BenchCity(int buildings, int fountains) : BenchGame(std::string(CityConfig)) {
        configuration = std::make_unique<PropertiesTileConfiguration>(*properties);
        const StorageDictionary& game = StorageController::GameRoot();

        auto& overlays = loader_scene::CreateCanvas("OverlayCanvas", 5).AddComponent<OverlayManager>();
        auto templates = BuildingsAssetCollection::PlainTileTemplates(*configuration, sprites);
        for (std::optional<GridTileTemplate>& building : BuildingTemplates::Of(*configuration, sprites, &overlays))
            templates.push_back(std::move(building));
        engine::GameObject::Create("Templates").AddComponent<BuildingsAssetCollection>(std::move(templates));
        engine::GameObject::Create("Icons").AddComponent<GridTileIconAssetCollection>(
            GridTileIconAssetCollection::DefaultTemplates(&sprites));

        layout = IslandLayoutReader::Load(IslandId::Island09);
        if (!layout) {
            started = false;
            return;
        }
        islandStorage = game.GetStorageDict("Island09");
        for (const IslandSetup::Expansion& block : layout->Expansions())
            islandStorage.GetStorageDict("Expansions").GetStorageDict(block.Index.ToString()).Set("Unlocked", true);
        islandStorage.GetStorageDict("SceneryManager").Set("InitialSceneryIsPlaced", true);
        StoreCity(islandStorage.GetStorageDict("IsometricGrid"), buildings, fountains);

        services.tiles = GridTileContext{.configuration = configuration.get(),
                                         .gameStats = gameStats.get(),
                                         .gameState = gameState.get(),
                                         .popupManager = &popups,
                                         .multipliers = &multipliers,
                                         .timing = timing.get(),
                                         .routineRunner = runner.get()};
        services.sprites = &sprites;
        services.overlayManager = &overlays;
    }

    // The island a benchmark destroyed goes in this frame, while the tile configuration its buildings
    // were made from still lives.
    ~BenchCity() { harness.Step(); }

    void StoreCity(const StorageDictionary& grid, int buildings, int fountains) {
        const auto [storedCity, storedDecorations] = StoreCityOn(*layout, grid, buildings, fountains);
        storedBuildings = storedCity;
        storedFountains = storedDecorations;
    }
};

}  // namespace kor::bench
