// The leaderboards popup scrolling a list of 400 rows, drawn with SDL's software renderer at
// 1280 x 720 (headless): the list comes from the manager's cache (signed out, so no request is
// made) and the view is swept from the top to the bottom and back, 4 seconds each way, while the
// recycled rows are refilled, each with its visit button as in the game. Target: 60 frames per
// second or more (the "fps" counter).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/Settings.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "foundation/config/Multipliers.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "online/GameSparksServer.h"
#include "online/LeaderboardsPopupRequest.h"
#include "online/visiting/IIslandVisitor.h"
#include "online/leaderboards/LeaderboardsManager.h"
#include "online/leaderboards/LeaderboardsPopup.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "registry/Properties.h"
#include "HeadlessBackend.h"

namespace {

using namespace kor;

constexpr std::string_view Configuration =
    "level1.type=level\nlevel1.xpNeeded=0\nlevel2.type=level\nlevel2.xpNeeded=100\n"
    "start.type=startBalance\nstart.identifier=Default\nstart.startBalance=Cash,1000,Gold,10\n";
constexpr int Rows = 400;
constexpr int FramesPerSweep = 240;

class NoTopUp final : public IMoreCashGoldRequester {
public:
    void RequestMoreCashGold(const Currencies&, std::int32_t, bool, const PurchaseCallback&) override {}
    void RequestMoreCashGoldOffer(const Currencies&, std::int32_t, bool, const PurchaseCallback&) override {}
};

// The rows show their visit buttons as the game's do; nothing taps them.
class NoVisits final : public IIslandVisitor {
public:
    void Visit(const std::string&) override {}
};

void BM_ScrollLeaderboardsPopup(benchmark::State& state) {
    engine::testing::Harness harness;
    engine::Sdl2Backend backend(true);
    if (!engine::bench::StartHeadlessBackend(backend, state)) return;
    StorageController::Initialize(std::nullopt);
    {
        Properties properties(ConfigurationText{Configuration}, OrderedStringDictionary());
        Multipliers multipliers;
        NoTopUp requester;
        PopupManager popups;
        auto runner = std::make_unique<RoutineRunner>("GameRoutineRunner");
        auto gameState = std::make_unique<GameState>(StorageController::GameRoot().GetStorageDict("GameState"), multipliers,
                                                     requester, *runner, properties.GameStateProperties());
        GameStats stats(StorageController::GameRoot().GetStorageDict("GameStats"), *gameState);
        Settings settings(StorageController::DeviceRoot().GetStorageDict("Settings"));
        // No backend client: signed out, every request would fail; the list is the cached one.
        GameSparksServer server(settings);
        LeaderboardsManager manager(stats, *gameState, server.Authenticator(), server.Leaderboards(), nullptr, *runner);
        std::vector<LeaderboardEntry> entries;
        for (int i = 0; i < Rows; ++i)
            entries.emplace_back(&server.Authenticator(), i, 100000 - i * 37, 5000 - i * 11, 60 - i / 8, "user" + std::to_string(i),
                                 "Mayor " + std::to_string(i), true);
        LeaderboardsManager::Cache& cache = manager.CacheOf(LeaderboardType::GlobalTop);
        cache.Leaderboard = Leaderboard(std::move(entries));
        cache.ExpirationDate = DateTime::MaxValue;

        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        auto& view = canvas.AddComponent<PopupManagerView>();
        LeaderboardsPopup& popup = LeaderboardsPopup::Create(canvas);
        NoVisits visitor;
        popup.SetServices({&settings, &server, &manager, gameState.get(), &stats, nullptr, &visitor});
        view.AddPopup(popup);
        view.Initialize(popups, nullptr);
        popups.RequestPopup(std::make_shared<LeaderboardsPopupRequest>());
        harness.Step(30);
        const bool listed = popup.CurrentLeaderboard().has_value() && popup.CurrentLeaderboard()->Entries().size() == Rows;
        engine::ScrollRect* scroll = nullptr;
        for (engine::ScrollRect* found : canvas.GetComponentsInChildren<engine::ScrollRect>(true)) scroll = found;
        if (!listed || scroll == nullptr) {
            state.SkipWithError("the popup did not show the cached list of 400 rows");
        } else {
            long frame = 0;
            for (auto _ : state) {
                // A triangle wave: top to bottom, then back.
                const long step = frame++ % (2 * FramesPerSweep);
                const float along = static_cast<float>(step < FramesPerSweep ? step : 2 * FramesPerSweep - step) / FramesPerSweep;
                scroll->SetVerticalNormalizedPosition(1.0f - along);
                harness.Step();
                backend.Render();
                backend.Present();
            }
            state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
            state.counters["rows_shown"] = static_cast<double>(popup.ShownRows().size());
        }
        state.SetLabel(backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer");
        popups.ClearAllPopups();
        harness.Step();
        engine::Object::Destroy(canvas);
        harness.Step(2);
        manager.Release();
    }
    StorageController::Shutdown();
    backend.Shutdown();
}

}  // namespace

BENCHMARK(BM_ScrollLeaderboardsPopup)->Unit(benchmark::kMillisecond)->UseRealTime();
