// The wheel of fortune's frames. The spin step (the disc's eased angle, its boundary ticks and the
// disc turned to it) on eight partitions, spin after spin; and the whole popup drawn with SDL's
// software renderer at 1280 x 720 (headless), its disc turning spin after spin (eight partitions,
// twenty blinking lamps, the sparkles of the turning disc) and at rest between spins. Targets: the
// step under 0.1 ms per frame with no allocation per frame; the popup at 60 frames per second or more
// (the "fps" counter) turning and at rest.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "economy/properties/GameStateProperties.h"
#include "economy/state/GameState.h"
#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "events/wheel/IWheelOfFortuneWebService.h"
#include "events/wheel/WheelOfFortune.h"
#include "events/wheel/WheelOfFortunePopup.h"
#include "events/wheel/WheelOfFortunePopupRequest.h"
#include "events/wheel/WheelOfFortuneProperties.h"
#include "events/wheel/WheelOfFortuneSpin.h"
#include "events/wheel/WheelOfFortuneStreakProperties.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Multipliers.h"
#include "foundation/config/Parser.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "HeadlessBackend.h"

namespace {

using namespace kor;

void BM_WheelOfFortuneSpinStep(benchmark::State& state) {
    engine::testing::Harness harness;
    engine::GameObject& disc = engine::GameObject::Create("Disc");
    WheelOfFortuneSpin spin(8, 3);
    long ticks = 0;
    const std::uint64_t allocationsBefore = engine::bench::AllocationCount();
    for (auto _ : state) {
        bool tick = false;
        if (!spin.Step(1.0f / 60.0f, tick)) spin = WheelOfFortuneSpin(8, 3);
        disc.GetTransform().SetLocalEulerAngles({0, 0, spin.Angle()});
        ticks += tick ? 1 : 0;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(engine::bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(ticks);
}

constexpr std::string_view Configuration =
    "level1.type=level\nlevel1.xpNeeded=0\nlevel2.type=level\nlevel2.xpNeeded=100\n"
    "start.type=startBalance\nstart.identifier=Default\nstart.startBalance=Cash,100000000,Gold,1000000\n"
    "wheelOfFortune.type=wheelOfFortune\nwheelOfFortune.normalPrice=Cash,500\nwheelOfFortune.premiumPrice=Gold,5\n"
    "streak.type=wheelOfFortuneStreak\nstreak.rewards=[Cash,300|Gold,2|XP,40|SilverKey,1|Token,5|empty|Cash,2500|GoldKey,1]\n";

// Every spin here is paid: the balance covers two hundred thousand of them.
class NoTopUp final : public IMoreCashGoldRequester {
public:
    void RequestMoreCashGold(const Currencies&, std::int32_t, bool, const PurchaseCallback&) override {}
    void RequestMoreCashGoldOffer(const Currencies&, std::int32_t, bool, const PurchaseCallback&) override {}
};

class TokensAllowed final : public IWheelOfFortuneWebService {
public:
    bool WheelOfFortuneTokenRewardEnabled() const override { return true; }
    const kor::Multipliers& Multipliers() const override { return _multipliers; }

private:
    kor::Multipliers _multipliers;
};

void DrawWheelOfFortunePopup(benchmark::State& state, bool spinning) {
    engine::testing::Harness harness;
    engine::Sdl2Backend backend(true);
    if (!engine::bench::StartHeadlessBackend(backend, state)) return;
    StorageController::Initialize(std::nullopt);
    {
        const CombinedPropertiesDictionary dict(ConfigurationText{Configuration},
                                                PropertiesDictionary(Parser::ParsePropertyFileFormat("")));
        const LevelProperties level1(dict, "level1");
        const LevelProperties level2(dict, "level2");
        const StartBalanceProperties start(dict, "start");
        const GameStateProperties properties({&level1, &level2}, {&start});
        const WheelOfFortuneStreakProperties streak(dict, "streak");
        const WheelOfFortuneProperties wheelProperties(dict, "wheelOfFortune", {&streak});
        Multipliers multipliers;
        NoTopUp requester;
        TokensAllowed webService;
        PopupManager popups;
        auto runner = std::make_unique<RoutineRunner>("GameRoutineRunner");
        auto gameState = std::make_unique<GameState>(StorageController::GameRoot().GetStorageDict("GameState"), multipliers,
                                                     requester, *runner, properties);
        WheelOfFortune wheel(StorageController::GameRoot().GetStorageDict("WheelOfFortune"), webService, *gameState,
                             wheelProperties);
        engine::GameObject& canvas = loader_scene::CreateCanvas("PopupCanvas", 100);
        auto& view = canvas.AddComponent<PopupManagerView>();
        WheelOfFortunePopup& popup = WheelOfFortunePopup::Create(canvas);
        view.AddPopup(popup);
        view.Initialize(popups, nullptr);
        popup.Initialize(*gameState, wheel);
        popups.RequestPopup(std::make_shared<WheelOfFortunePopupRequest>());
        harness.Step(30);
        long spins = 0;
        for (auto _ : state) {
            // The disc always turns: a new spin as soon as the last one is collected.
            if (popup.CurrentState() == WheelOfFortunePopup::State::CollectReward ||
                popup.CurrentState() == WheelOfFortunePopup::State::NoReward) {
                wheel.CollectReward(nullptr);
            }
            if (spinning && !wheel.PendingReward().has_value()) {
                wheel.NormalSpin();
                ++spins;
            }
            harness.Step();
            backend.Render();
            backend.Present();
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["spins"] = static_cast<double>(spins);
        state.SetLabel(backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer");
        popups.ClearAllPopups();
        harness.Step();
        engine::Object::Destroy(canvas);
        harness.Step();
    }
    StorageController::Shutdown();
    backend.Shutdown();
}

// The disc turning all the time: every piece on it drawn at a new angle each frame.
void BM_DrawWheelOfFortunePopup(benchmark::State& state) { DrawWheelOfFortunePopup(state, true); }
// The disc at rest while its lamps blink: what the popup costs between spins.
void BM_DrawWheelOfFortunePopupAtRest(benchmark::State& state) { DrawWheelOfFortunePopup(state, false); }

}  // namespace

BENCHMARK(BM_WheelOfFortuneSpinStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawWheelOfFortunePopup)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawWheelOfFortunePopupAtRest)->Unit(benchmark::kMillisecond)->UseRealTime();
