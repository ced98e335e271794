// The chest popup's frames: the whole popup drawn with SDL's software renderer at 1280 x 720
// (headless), its small scene (the chest with its glow, rays, lid and the items flying out) drawn by
// its camera into the render texture and the texture shown in the popup, the chest tapped open item
// by item and the popup opened again and again. Targets: 60 frames per second or more (the "fps"
// counter); one render texture made for all the openings ("textures_made" 1, at most 16 MB:
// "texture_mb"), and none left once the popup's scene is gone ("textures_alive_after").
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "buildings/BuildingWarehouseManager.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/events/PointerEventData.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/Harness.h"
#include "events/chests/TreasureChestPopup.h"
#include "events/chests/TreasureChestPopupRequest.h"
#include "events/chests/TreasureChestRenderer.h"
#include "events/chests/TreasureChestRewards.h"
#include "events/chests/TreasureChestView.h"
#include "foundation/config/Multipliers.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/Timing.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "HeadlessBackend.h"

namespace {

using namespace kor;

constexpr std::string_view Configuration =
    "level1.type=level\nlevel1.xpNeeded=0\nlevel2.type=level\nlevel2.xpNeeded=100\n"
    "start.type=startBalance\nstart.identifier=Default\nstart.startBalance=Cash,1000,Gold,10\n"
    "cottage.type=residential\ncottage.stringReference=building_cottage\ncottage.blocksX=1\ncottage.blocksY=1\n"
    "cottage.surface=Grass\ncottage.constructionCost=Cash,100\n"
    "buildingWarehouse.type=buildingWarehouse\nbuildingWarehouse.slotPrices=[100]\n";

class NoTopUp final : public IMoreCashGoldRequester {
public:
    void RequestMoreCashGold(const Currencies&, std::int32_t, bool, const PurchaseCallback&) override {}
    void RequestMoreCashGoldOffer(const Currencies&, std::int32_t, bool, const PurchaseCallback&) override {}
};

void BM_DrawTreasureChestPopup(benchmark::State& state) {
    engine::testing::Harness harness;
    engine::Sdl2Backend backend(true);
    if (!engine::bench::StartHeadlessBackend(backend, state)) return;
    StorageController::Initialize(std::nullopt);
    const std::uint64_t madeBefore = engine::RenderTexture::Made();
    std::int64_t textureBytes = 0;
    {
        Properties properties(ConfigurationText{Configuration}, OrderedStringDictionary());
        PropertiesTileConfiguration tiles(properties);
        Multipliers multipliers;
        NoTopUp requester;
        PopupManager popups;
        auto runner = std::make_unique<RoutineRunner>("GameRoutineRunner");
        auto gameState = std::make_unique<GameState>(StorageController::GameRoot().GetStorageDict("GameState"), multipliers,
                                                     requester, *runner, properties.GameStateProperties());
        GameStats stats(StorageController::GameRoot().GetStorageDict("GameStats"), *gameState);
        BuildingWarehouseManager warehouse(StorageController::GameRoot().GetStorageDict("BuildingWarehouseManager"),
                                           *gameState, tiles, properties.BuildingWarehouseProperties(), popups);
        Timing timing(StorageController::GameRoot().GetStorageDict("Timing"));
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        auto& view = canvas.AddComponent<PopupManagerView>();
        TreasureChestPopup& popup = TreasureChestPopup::Create(canvas);
        view.AddPopup(popup);
        view.Initialize(popups, nullptr);
        popup.Initialize(TreasureChestPopup::Services{.State = gameState.get(), .Stats = &stats, .Warehouse = &warehouse,
                                                      .Clocks = &timing});
        const auto open = [&] {
            auto content = std::make_shared<TreasureChestRewards>(TreasureChestType::Gold);
            content->Reward() = Reward(Currencies::Parse("Cash,500,Gold,20,SilverKey,3,GoldKey,2,Token,10,XP,40"));
            popups.RequestPopup(std::make_shared<TreasureChestPopupRequest>(content));
        };
        open();
        harness.Step(30);
        long frame = 0;
        long openings = 1;
        for (auto _ : state) {
            // A tap every 24 frames (0.4 s): the chest shakes, opens and lets its items fly out; once
            // it has left for the overview the popup closes and the next content opens.
            if (++frame % 24 == 0) {
                if (popup.CurrentContent() == TreasureChestPopup::Content::Overview && popup.IsOpen()) {
                    popup.OnCloseClicked();
                } else if (!popup.IsOpen()) {
                    open();
                    ++openings;
                } else if (TreasureChestView* chest = popup.Chest()) {
                    engine::PointerEventData tap;
                    chest->OnPointerClick(tap);
                }
            }
            harness.Step();
            backend.Render();
            backend.Present();
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["openings"] = static_cast<double>(openings);
        state.counters["textures_made"] = static_cast<double>(engine::RenderTexture::Made() - madeBefore);
        if (const engine::RenderTexture* texture = popup.Renderer() != nullptr ? popup.Renderer()->RenderTexture() : nullptr)
            textureBytes = texture->Bytes();
        state.SetLabel(backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer");
        popups.ClearAllPopups();
        harness.Step();
        engine::Object::Destroy(canvas);
        harness.Step(2);
        backend.Render();
    }
    state.counters["texture_mb"] = static_cast<double>(textureBytes) / (1024.0 * 1024.0);
    state.counters["textures_alive_after"] = static_cast<double>(engine::RenderTexture::Alive());
    StorageController::Shutdown();
    backend.Shutdown();
}

}  // namespace

BENCHMARK(BM_DrawTreasureChestPopup)->Unit(benchmark::kMillisecond)->UseRealTime();
