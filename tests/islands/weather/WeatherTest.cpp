#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "foundation/time/ClockTestSupport.h"
#include "foundation/time/Timing.h"
#include "islands/weather/WeatherManager.h"

namespace kor {
namespace {

using Phase = WeatherState::Phase;

// Weather on the game clock of a fresh game; the two kinds fade over 4 seconds.
class WeatherTest : public testing::OfflineClockTest {
protected:
    void SetUp() override {
        OfflineClockTest::SetUp();
        timing = std::make_unique<Timing>(StorageDictionary());
        timing->GameTime();         // the game clock starts at 0 now
        Harness().Step(1, 100.0f);  // and reads 100 s
    }

    WeatherManager& Make(int kinds = 2) {
        WeatherManager& manager = engine::GameObject::Create("Weather").AddComponent<WeatherManager>();
        if (kinds > 0) manager.AddState({.Name = "Clear", .MinDuration = 300, .MaxDuration = 900, .Weight = 1, .FadeDuration = 4});
        if (kinds > 1) manager.AddState({.Name = "Rain", .MinDuration = 60, .MaxDuration = 120, .Weight = 1, .FadeDuration = 4});
        return manager;
    }

    void Store(int state, double start, double duration) {
        storage.Set("CurrentState", state);
        storage.Set("StateStartTime", start);
        storage.Set("StateDuration", duration);
    }

    const WeatherState& Current(const WeatherManager& manager) { return *manager.CurrentState(); }

    StorageDictionary storage;
    std::unique_ptr<Timing> timing;
};

TEST_F(WeatherTest, ANewIslandPicksAWeatherAtOnceAndStoresIt) {
    WeatherManager& manager = Make();
    manager.Initialize(storage, *timing);
    const int index = storage.Get<std::int32_t>("CurrentState", -1);
    ASSERT_TRUE(index == 0 || index == 1);
    EXPECT_NEAR(storage.Get<double>("StateStartTime", -1), timing->GameTime(), 1e-3);
    const double duration = storage.Get<double>("StateDuration", -1);
    EXPECT_GE(duration, index == 0 ? 300 : 60);
    EXPECT_LE(duration, index == 0 ? 900 : 120);
    EXPECT_EQ(Current(manager).CurrentPhase(), Phase::FadingIn);
    EXPECT_NEAR(Current(manager).FadeOffset(), 0, 1e-3);
}

TEST_F(WeatherTest, AResumedPeriodSkipsTheFadeInAndHoldsUntilItsFadeOut) {
    const double now = timing->GameTime();
    Store(1, now - 10, 600);
    WeatherManager& manager = Make();
    manager.Initialize(storage, *timing);
    EXPECT_EQ(manager.CurrentStateIndex(), 1);
    EXPECT_EQ(Current(manager).CurrentPhase(), Phase::Holding);
    EXPECT_FLOAT_EQ(Current(manager).Presence(), 1);
    Harness().RunFor(585, 1.0f);  // 595 s into the period
    EXPECT_EQ(Current(manager).CurrentPhase(), Phase::Holding);
    Harness().RunFor(2, 1.0f);  // 597 s: fading out
    EXPECT_EQ(Current(manager).CurrentPhase(), Phase::FadingOut);
    EXPECT_NEAR(Current(manager).Presence(), 0.75f, 0.3f);
    EXPECT_DOUBLE_EQ(storage.Get<double>("StateStartTime", -1), now - 10);  // the same period
}

TEST_F(WeatherTest, ASixSecondPeriodFadesInFullyAndFadesOutTwoSecondsIntoTheReverse) {
    const double now = timing->GameTime();
    Store(0, now, 6);
    WeatherManager& manager = Make();
    manager.Initialize(storage, *timing);
    const WeatherState& clear = *manager.States()[0];
    EXPECT_EQ(clear.CurrentPhase(), Phase::FadingIn);
    Harness().RunFor(4.5, 0.5f);
    EXPECT_EQ(clear.CurrentPhase(), Phase::FadingOut);
    EXPECT_NEAR(clear.FadeOffset(), 2, 0.51);
    Harness().RunFor(2, 0.5f);
    // The period has ended: a new one began where the old one ended.
    EXPECT_GT(storage.Get<double>("StateStartTime", -1), now + 5.9);
}

TEST_F(WeatherTest, APeriodThatHasEndedOrWhoseKindIsGoneStartsANewOne) {
    struct Case {
        int state;
        double startOffset, duration;
    };
    for (const Case c : {Case{0, -700, 600}, Case{1, +50, 600}, Case{7, -10, 600}, Case{-1, -10, 600}}) {
        const double now = timing->GameTime();
        Store(c.state, now + c.startOffset, c.duration);
        WeatherManager& manager = Make();
        manager.Initialize(storage, *timing);
        EXPECT_NEAR(storage.Get<double>("StateStartTime", -1), now, 1e-3) << c.state;
        const int stored = storage.Get<std::int32_t>("CurrentState", -1);
        EXPECT_TRUE(stored == 0 || stored == 1) << c.state;
        engine::Object::Destroy(manager.GetGameObject());
        Harness().Step();
    }
}

TEST_F(WeatherTest, OneKindIsAlwaysThereAndWritesNothing) {
    WeatherManager& manager = Make(1);
    manager.Initialize(storage, *timing);
    EXPECT_FALSE(manager.CanSwitchStates());
    EXPECT_EQ(Current(manager).CurrentPhase(), Phase::Holding);
    EXPECT_FALSE(storage.Contains("CurrentState"));
    EXPECT_FALSE(storage.Contains("StateDuration"));
    Harness().RunFor(2000, 10.0f);
    EXPECT_EQ(Current(manager).CurrentPhase(), Phase::Holding);
}

TEST_F(WeatherTest, TheWeatherStopsWithItsIsland) {
    const double now = timing->GameTime();
    Store(0, now, 6);
    WeatherManager& manager = Make();
    manager.Initialize(storage, *timing);
    engine::Object::Destroy(manager.GetGameObject());
    Harness().Step();
    Harness().RunFor(20, 1.0f);
    // Nothing picked a new period after the island went.
    EXPECT_DOUBLE_EQ(storage.Get<double>("StateStartTime", -1), now);
}

}  // namespace
}  // namespace kor
