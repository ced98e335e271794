// The economy's sounds as a view of a real game state: every spend plays the coins once, every
// speed-up of a process (paid or free) the speed-up sound once, a spend that falls short nothing, and
// a destroyed view nothing at all. A recording audio device stands in for the sound output.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/properties/GameStateProperties.h"
#include "economy/state/GameState.h"
#include "economy/state/UpspeedableProcess.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/Multipliers.h"
#include "foundation/config/Parser.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/time/ClockTestSupport.h"
#include "foundation/time/Timing.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioPlaybackEngine.h"
#include "presentation/audio/EconomySounds.h"
#include "presentation/RecordingAudioDevice.h"

namespace kor {
namespace {

using testing::RecordingAudioDevice;

// Nothing to top up in these tests: a shortfall is only counted.
class CountingRequester final : public IMoreCashGoldRequester {
public:
    // The callback is never called, so a shortfall ends here and the balance is not topped up.
    void RequestMoreCashGold(const Currencies&, std::int32_t, bool, const PurchaseCallback&) override { ++requests; }
    void RequestMoreCashGoldOffer(const Currencies&, std::int32_t, bool, const PurchaseCallback&) override { ++requests; }
    int requests = 0;
};

// One level and a starting balance of 100 cash and 2 gold. The tests spend from it, so a new case
// has to fit into what the earlier ones leave.
constexpr std::string_view Configuration =
    "level1.type=level\nlevel1.xpNeeded=0\n"
    "start.type=startBalance\nstart.identifier=Default\nstart.startBalance=Cash,100,Gold,2\n";

// Builds a game state by hand, with the audio objects and the view around it. The view is
// connected last, once the events it listens to exist, and is taken down first.
class EconomySoundsTest : public testing::OfflineClockTest {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, so everything created here lives inside the
        // environment it provides.
        OfflineClockTest::SetUp();
        engine::AudioDevice::SetCurrent(&_device);
        auto& audio = engine::GameObject::Create("Audio");
        auto& engine = audio.AddComponent<AudioPlaybackEngine>();
        audio.AddComponent<AudioManager>();
        // Both clips have the same length and differ only in their sound objects. The fixture
        // keeps them so that Played can tell them apart by address.
        _coins = engine::AudioClip::FromBytes(std::vector<std::uint8_t>{5}, "coins");
        _speedup = engine::AudioClip::FromBytes(std::vector<std::uint8_t>{5}, "speedup");
        engine.AudioClips().push_back({Clip::CoinsCashSpent, _coins});
        engine.AudioClips().push_back({Clip::Speedup, _speedup});

        _level = std::make_unique<LevelProperties>(_dict, "level1");
        _start = std::make_unique<StartBalanceProperties>(_dict, "start");
        // The properties are given plain pointers to the level and the start balance. Those
        // members are declared earlier and therefore destroyed later.
        _properties = std::make_unique<GameStateProperties>(std::vector<const LevelProperties*>{_level.get()},
                                                            std::vector<const StartBalanceProperties*>{_start.get()});
        _runner = std::make_unique<RoutineRunner>("GameRoutineRunner");
        _state = std::make_unique<GameState>(StorageController::GameRoot().GetStorageDict("GameState"), _multipliers,
                                             _requester, *_runner, *_properties);
        _timing = std::make_unique<Timing>(StorageController::GameRoot().GetStorageDict("Timing"));
        _sounds = &engine::GameObject::Create("EconomySounds").AddComponent<EconomySounds>();
        _sounds->Initialize(_state->CurrenciesSpentEvent, _state->ProcessSpedUpEvent);
    }
    void TearDown() override {
        // The view goes before the game state it follows.
        engine::Object::Destroy(_sounds->GetGameObject());
        // One step with no time passing lets the destruction take effect while the state and its
        // events are still there.
        Harness().Step(1, 0.0f);
        // The state was built on the runner, so it has to go first.
        _state.reset();
        _runner.reset();
        engine::AudioDevice::SetCurrent(nullptr);
        OfflineClockTest::TearDown();
    }

    std::unique_ptr<UpspeedableProcess> NewProcess() {
        return std::make_unique<UpspeedableProcess>(*_timing, _multipliers, *_state, 100.0,
                                                    CurrenciesSpentReason::SpeedupBuild);
    }
    // The clips played so far, by name.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        // Keeps order and repeats, so a sound played twice shows up as two names. A sound that is
        // neither clip becomes "other" and fails the comparison instead of being passed over.
        for (const RecordingAudioDevice::Played& play : _device.plays)
            names.push_back(play.sound == &_coins->Sound() ? "coins" : play.sound == &_speedup->Sound() ? "speedup" : "other");
        return names;
    }

    RecordingAudioDevice _device;
    std::shared_ptr<const engine::AudioClip> _coins;
    std::shared_ptr<const engine::AudioClip> _speedup;
    const CombinedPropertiesDictionary _dict{ConfigurationText{Configuration},
                                             PropertiesDictionary(Parser::ParsePropertyFileFormat(""))};
    std::unique_ptr<LevelProperties> _level;
    std::unique_ptr<StartBalanceProperties> _start;
    std::unique_ptr<GameStateProperties> _properties;
    Multipliers _multipliers;
    CountingRequester _requester;
    std::unique_ptr<RoutineRunner> _runner;
    std::unique_ptr<GameState> _state;
    std::unique_ptr<Timing> _timing;
    // Not owned: the component belongs to its game object. TearDown destroys that object through
    // this pointer, so it must point to a live view at the end of a test.
    EconomySounds* _sounds = nullptr;
};

TEST_F(EconomySoundsTest, EachSpendAndEachSpeedupPlaysItsSoundOnce) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> played;
    };
    // The cases run in order on one game state, so balances and the request count carry over from
    // one to the next.
    const std::vector<Case> cases{
        {"a spend",
         [this] {
             // A failing ASSERT inside a lambda leaves only the lambda; the loop still goes on to
             // compare the sounds.
             ASSERT_TRUE(_state->SpendCurrencies(Currency::CashCurrency(Decimal(10)), CurrenciesSpentReason::KeyDeals));
         },
         {"coins"}},
        // The gold of the speed-up is a spend of its own.
        {"a paid speed-up", [this] { ASSERT_TRUE(NewProcess()->PaidSpeedup()); }, {"coins", "speedup"}},
        {"a free speed-up", [this] { NewProcess()->FreeSpeedup(); }, {"speedup"}},
        {"a cancelled process sped up for free",
         [this] {
             // Cancelling first means the later speed-up has nothing left to act on, so no sound
             // is expected.
             auto process = NewProcess();
             process->Cancel();
             process->FreeSpeedup();
         },
         {}},
        {"a spend that falls short",
         [this] {
             // 50 gold is far above the 2 at the start. The count of 1 also shows that no earlier
             // case fell short, since it is never reset.
             ASSERT_FALSE(_state->SpendCurrencies(Currency::GoldCurrency(50), CurrenciesSpentReason::KeyDeals));
             ASSERT_EQ(_requester.requests, 1);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the plays of the case before, so each list holds only what its own action
        // caused.
        _device.plays.clear();
        c.act();
        EXPECT_EQ(Played(), c.played);
    }
}

TEST_F(EconomySoundsTest, ADestroyedViewNoLongerFollowsTheGameState) {
    engine::Object::Destroy(_sounds->GetGameObject());
    Harness().Step(1, 0.0f);
    // Replaces the pointer to the destroyed view, which TearDown would otherwise use. Without
    // Initialize the new view listens to nothing, so it can neither play a sound nor fill the
    // events checked below.
    _sounds = &engine::GameObject::Create("EconomySounds").AddComponent<EconomySounds>();  // never initialised
    ASSERT_TRUE(_state->SpendCurrencies(Currency::CashCurrency(Decimal(10)), CurrenciesSpentReason::KeyDeals));
    NewProcess()->FreeSpeedup();
    EXPECT_TRUE(_device.plays.empty());
    // Silence alone could have other causes. Empty events show that the destroyed view removed its
    // own handlers.
    EXPECT_TRUE(_state->CurrenciesSpentEvent.Empty());
    EXPECT_TRUE(_state->ProcessSpedUpEvent.Empty());
}

}  // namespace
}  // namespace kor
