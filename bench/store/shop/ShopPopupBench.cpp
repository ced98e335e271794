// The shop's frames, drawn with SDL's software renderer at 1280 x 720 (headless). Its opening on a
// build tab that lists every building of the shipped configuration, from the request to the first
// frame drawn (target under 50 ms); and a build tab of 100 buildings scrolled from end to end and
// back, a step of the list per frame (60 frames per second or more, the "fps" counter).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/BuildingsManager.h"
#include "buildings/NewBuildingsBadge.h"
#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/storage/StorageController.h"
#include "presentation/popups/PopupManagerView.h"
#include "registry/PropertiesTileConfiguration.h"
#include "store/shop/ShopPopup.h"
#include "store/shop/ShopPopupRequest.h"

namespace {

using namespace kor;

// The residential tab lists what `keys` names (every building of the configuration, or 100 of one kind).
class OneTabConfiguration final : public ITileConfiguration {
public:
    OneTabConfiguration(ITileConfiguration& inner, std::vector<std::string> keys) : _inner(inner), _keys(std::move(keys)) {}
    const GridTileProperties* GetGridTileProperties(std::string_view baseKey) override {
        return _inner.GetGridTileProperties(baseKey);
    }
    std::vector<std::string> BaseKeysWithType(std::string_view type) override {
        return type == "residential" ? _keys : std::vector<std::string>{};
    }

private:
    ITileConfiguration& _inner;
    std::vector<std::string> _keys;
};

std::string HundredHouses() {
    std::string text = "level1.type=level\nlevel1.xpNeeded=0\nstart.type=startBalance\nstart.identifier=Default\n"
                       "start.startBalance=Cash,1000\n";
    for (int i = 0; i < 100; ++i) {
        const std::string key = "house" + std::to_string(i);
        text += key + ".type=residential\n" + key + ".stringReference=building_cottage\n" + key + ".blocksX=2\n" + key +
                ".blocksY=2\n" + key + ".constructionCost=Cash," + std::to_string(100 + i) + "\n" + key + ".people=[4]\n";
    }
    return text;
}

// The shop's pictures and texts, and the shipped configuration, come from the source tree's content
// folder: a base of the fixture, so that it is set before the game core reads its configuration.
struct SourceContent {
    SourceContent() { engine::Resources::SetContentRoot(KOR5_CONTENT_DIR); }
};

// The shop over the game core, with the managers it sells for and its popup on a canvas.
struct BenchShop : SourceContent, bench::BenchGame {
    std::unique_ptr<PropertiesTileConfiguration> tiles;
    std::unique_ptr<OneTabConfiguration> tab;
    std::unique_ptr<BuildingWarehouseManager> warehouse;
    std::unique_ptr<BuildingsManager> buildings;
    engine::GameObject* canvas = nullptr;
    ShopPopup* shop = nullptr;

    // hundredHouses: the test tab's 100 houses; otherwise the shipped configuration with every one of
    // its buildings on the tab.
    explicit BenchShop(bool hundredHouses)
        : bench::BenchGame(hundredHouses ? std::optional<std::string>(HundredHouses()) : std::nullopt) {
        tiles = std::make_unique<PropertiesTileConfiguration>(*properties);
        std::vector<std::string> keys;
        for (const BuildingProperties* building : properties->AllBuildingProperties()) keys.push_back(building->BaseKey());
        tab = std::make_unique<OneTabConfiguration>(*tiles, keys);
        const StorageDictionary& game = StorageController::GameRoot();
        warehouse = std::make_unique<BuildingWarehouseManager>(game.GetStorageDict("BuildingWarehouseManager"), *gameState,
                                                               *tiles, properties->BuildingWarehouseProperties(), popups);
        buildings = std::make_unique<BuildingsManager>(game.GetStorageDict("BuildingsManager"), *gameState, *gameStats);
        canvas = &loader_scene::CreateCanvas("PopupCanvas", 100);
        auto& view = canvas->AddComponent<PopupManagerView>();
        std::array<NewBuildingsBadge*, 3> badges{};
        shop = &ShopPopup::Create(*canvas, badges);
        view.AddPopup(*shop);
        view.Initialize(popups, nullptr);
        ShopPopup::Services services;
        services.buildingsManager = buildings.get();
        services.gameState = gameState.get();
        services.gameStats = gameStats.get();
        services.warehouse = warehouse.get();
        services.configuration = tab.get();
        services.featureFlags = &properties->FeatureFlagProperties();
        shop->SetServices(std::move(services));
        harness.Step();
    }
    // The popups close and the canvas with the shop leaves, a frame each, while the managers and the
    // configuration the shop shows still live; the members go after it, the buildings manager first.
    ~BenchShop() {
        popups.ClearAllPopups();
        harness.Step();
        if (canvas != nullptr) engine::Object::Destroy(*canvas);
        harness.Step();
    }
    void Frame() {
        harness.Step();
        backend.Render();
        backend.Present();
    }
};

void BM_ShopOpensOnABuildTabWithEveryBuilding(benchmark::State& state) {
    BenchShop bench(false);
    if (!bench.started) {
        state.SkipWithError("the SDL backend did not start");
        return;
    }
    for (auto _ : state) {
        bench.popups.RequestPopup(std::make_shared<ShopPopupRequest>(ShopMenuTabs::Residential, false));
        bench.Frame();
        state.PauseTiming();
        if (!bench.shop->IsOpen()) state.SkipWithError("the shop did not open");
        bench.popups.CloseAllPopups(true);
        bench.harness.Step(5);
        state.ResumeTiming();
    }
    state.counters["buildings"] = static_cast<double>(bench.shop->ShownBuildings().size());
    state.SetLabel(bench.backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer");
}
BENCHMARK(BM_ShopOpensOnABuildTabWithEveryBuilding)->Unit(benchmark::kMillisecond);

void BM_ShopScrollsATabOfHundredBuildings(benchmark::State& state) {
    BenchShop bench(true);
    if (!bench.started) {
        state.SkipWithError("the SDL backend did not start");
        return;
    }
    bench.popups.RequestPopup(std::make_shared<ShopPopupRequest>(ShopMenuTabs::Residential, false));
    bench.harness.Step(30);
    engine::ScrollRect* scroll = nullptr;
    for (engine::ScrollRect* found : bench.shop->GetGameObject().GetComponentsInChildren<engine::ScrollRect>(true))
        scroll = found;
    if (scroll == nullptr || bench.shop->ShownBuildings().size() != 100) {
        state.SkipWithError("the tab of 100 buildings did not open");
        return;
    }
    float position = 0;
    float step = 0.01f;
    for (auto _ : state) {
        position += step;
        if (position >= 1 || position <= 0) step = -step;
        scroll->SetHorizontalNormalizedPosition(position);
        bench.Frame();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(bench.backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer");
}
BENCHMARK(BM_ShopScrollsATabOfHundredBuildings)->Unit(benchmark::kMillisecond);

}  // namespace
