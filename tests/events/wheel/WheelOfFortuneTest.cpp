// The wheel of fortune's model: the reward set drawn from a streak (the server's token switch and
// experience factor), both spins paying their price and drawing alike, the pending reward across a
// restart, collecting, and the minigames manager's badge test.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/state/GameStateTestSupport.h"
#include "engine/platform/Random.h"
#include "events/wheel/ArcadeManager.h"
#include "events/wheel/FakeWheelOfFortuneWebService.h"
#include "events/wheel/WheelTestSupport.h"
#include "events/wheel/WheelOfFortune.h"
#include "events/wheel/WheelOfFortuneProperties.h"
#include "events/wheel/WheelOfFortuneStreakProperties.h"

namespace kor::testing {
namespace {

// Drives a wheel built from configuration text against a fake web service, a test game state and
// the in-memory save tree, then checks what a spin reports, charges, stores and finally pays.
// Build makes a wheel over the wheel's storage and subscribes the fixture to its spin event, so
// tests read outcomes from the recorded spins, the balance and the stored keys. The save tree and
// the random generator are shared global state: a new wheel picks up what an earlier one stored,
// and the tests clear storage or reseed where that matters. A spin leaves a reward pending, and
// collecting credits it and draws the next reward set.
Currencies C(const char* text) { return Currencies::Parse(text); }

class WheelOfFortuneTest : public GameStateTest {
protected:
    // The fixed seed makes the draws, and so the statistical checks below, repeat from run to run.
    void SetUp() override {
        GameStateTest::SetUp();
        engine::Random::InitState(7);
        StartGameState();  // 1000 cash, 10 gold
    }
    // The wheel was built on the game state, so it goes before the base class takes that state
    // down.
    void TearDown() override {
        _wheel.reset();
        GameStateTest::TearDown();
    }

    // The old wheel goes first because it was built from the configuration that the next line
    // replaces. A reference returned by an earlier call dangles afterwards. Storage is left alone,
    // so a stored reward set or pending reward carries over into the new wheel.
    WheelOfFortune& Build(std::string_view config) {
        _wheel.reset();
        _config = std::make_unique<WheelConfig>(config);
        _wheel = std::make_unique<WheelOfFortune>(WheelStorage(), _web, State(), _config->Properties());
        _wheel->WheelSpunEvent.Add(SpunHandler::Bind(this, &WheelOfFortuneTest::OnSpun));
        return *_wheel;
    }
    // Saves the wheel and the game state and builds both again on the same save tree; the spins seen
    // so far are forgotten.
    WheelOfFortune& Restart(std::string_view config) {
        spins.clear();
        // Saving must come before the reset, and the wheel must be gone before the game state it
        // was built on is replaced.
        _wheel->Serialize();
        _wheel.reset();
        RestartGameState();
        return Build(config);
    }
    static StorageDictionary WheelStorage() {
        return StorageController::GameRoot().GetStorageDict("MinigamesManager").GetStorageDict("WheelOfFortune");
    }

    // One reported spin. The index is the partition's position in the reward set, and the earned
    // amount is reported at the spin although the balance receives it only on collecting.
    struct Spun {
        Currencies spent;
        Currencies earned;
        int index;
    };
    using SpunHandler = WheelOfFortune::WheelSpunEventHandler;
    void OnSpun(const Currencies& spent, const Currencies& earned, int index) { spins.push_back({spent, earned, index}); }

    FakeWheelOfFortuneWebService _web;
    // Declared before the wheel, so it is destroyed after the wheel that was built from its
    // properties.
    std::unique_ptr<WheelConfig> _config;
    std::unique_ptr<WheelOfFortune> _wheel;
    std::vector<Spun> spins;
};

TEST_F(WheelOfFortuneTest, AStreakBecomesPartitionsUnderTheServersTokenSwitchAndExperienceFactor) {
    struct Case {
        const char* configured;
        bool tokensEnabled;
        const char* xpFactor;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"Token,5", false, "1", "empty"},
        {"Token,5,Cash,100", false, "1", "empty"},  // the whole partition goes, not just its tokens
        {"Token,5,Cash,100", true, "1", "Token,5,Cash,100"},
        {"XP,100", true, "1.5", "XP,150"},
        {"Cash,50,XP,10", false, "2", "Cash,50,XP,20"},
        {"Cash,0,Gold,2", true, "1", "Gold,2"},  // zero amounts are dropped
        {"empty", true, "1.5", "empty"},
    };
    for (const Case& c : cases) {
        _web.tokensEnabled = c.tokensEnabled;
        // The reward set already exists when Build returns, so the switch and the factor have to
        // be in place before it. With 1.5, XP,100 becomes XP,150; with 2, only the XP of
        // Cash,50,XP,10 doubles.
        _web.multipliers.HandlePullResponse(std::map<std::string, std::string>{{"xpMultiplier", c.xpFactor}});
        // A stored reward set would be restored in place of a new draw, so each case starts
        // without one.
        StorageController::GameRoot().Remove("MinigamesManager");
        const std::string config = std::string("wheelOfFortune.type=wheelOfFortune\nwheelOfFortune.normalPrice=Cash,1\n"
                                               "one.type=wheelOfFortuneStreak\none.rewards=[") +
                                   c.configured + "]\n";
        const WheelOfFortune& wheel = Build(config);
        ASSERT_TRUE(wheel.CurrentRewards().has_value());
        ASSERT_EQ(wheel.CurrentRewards()->Rewards().size(), 1u) << c.configured;
        const Currencies& partition = wheel.CurrentRewards()->Rewards()[0];
        EXPECT_EQ(partition, C(c.expected)) << c.configured;
        // The entry count is compared as well, so that Cash,0,Gold,2 has to end with one entry and
        // not with a leftover zero for Cash.
        EXPECT_EQ(partition.KeyCount(), C(c.expected).KeyCount()) << c.configured << ": no zero entries";
    }
}

TEST_F(WheelOfFortuneTest, EveryPartitionHasTheSameChanceOnBothSpins) {
    WheelOfFortune& wheel = Build(EightCash);
    ASSERT_EQ(wheel.CurrentRewards()->Rewards().size(), 8u);
    // Over many draws each of the 8 partitions comes up about an eighth of the time.
    constexpr int Draws = 16000;
    std::array<int, 8> counts{};
    // GetReward draws without spinning, so no price is paid and nothing becomes pending. An index
    // outside 0 to 7 makes at() throw.
    for (int i = 0; i < Draws; ++i) ++counts.at(static_cast<std::size_t>(wheel.CurrentRewards()->GetReward().Index()));
    // 16000 draws over 8 partitions give 2000 each, with a tolerance of 200, so counts from 1800
    // to 2200 pass.
    for (int count : counts) EXPECT_NEAR(count, Draws / 8, Draws / 8 / 10);

    // A normal and a premium spin from the same generator state on the same reward set land on the
    // same partition: one draw each, differing in price only.
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        spins.clear();
        WheelOfFortune& first = Build(EightCash);
        // A copy, because collecting replaces the wheel's set and the wheel itself is destroyed
        // before the second spin.
        const WheelOfFortuneRewards shown = *first.CurrentRewards();
        // Seeded after Build, so that draws made while building cannot shift the one the spin
        // makes.
        engine::Random::InitState(seed);
        first.NormalSpin();
        ASSERT_EQ(spins.size(), 1u);
        const Spun normal = spins.back();
        first.CollectReward(nullptr);

        _wheel.reset();
        // Collecting has drawn another set, so the one the first spin used is put back for the
        // second wheel to load. The pending key is removed too, since a pending reward would make
        // the spin refuse.
        WheelStorage().Set(WheelOfFortune::CurrentRewardsKey, shown.Serialize());
        WheelStorage().Remove(WheelOfFortune::PendingRewardKey);
        spins.clear();
        // Pays for this round's premium spin, so the gold balance is the same after each seed.
        State().EarnCurrencies(Currency("Gold", Decimal(2)), CurrenciesEarnedReason::Unknown, FlyingCurrenciesData(nullptr, 1));
        WheelOfFortune& second = Build(EightCash);
        engine::Random::InitState(seed);
        second.PremiumSpin();
        ASSERT_EQ(spins.size(), 1u);
        EXPECT_EQ(spins.back().index, normal.index) << seed;
        EXPECT_EQ(spins.back().earned, normal.earned) << seed;
        EXPECT_EQ(spins.back().earned, shown.Rewards()[static_cast<std::size_t>(normal.index)]) << seed;
        EXPECT_EQ(normal.spent, C("Cash,100"));
        EXPECT_EQ(spins.back().spent, C("Gold,2"));
        second.CollectReward(nullptr);
        // The next seed's Build reads this storage; saving after the collect leaves no pending
        // reward there to block its spin.
        second.Serialize();
    }
}

TEST_F(WheelOfFortuneTest, APendingRewardWaitsAcrossARestartAndRefusesSpinsUntilCollected) {
    WheelOfFortune& wheel = Build(EightCash);
    // Copied before the restart, which destroys this wheel, so the restored set can be compared
    // with it.
    const std::vector<Currencies> partitions = wheel.CurrentRewards()->Rewards();
    wheel.NormalSpin();
    ASSERT_EQ(spins.size(), 1u);
    ASSERT_TRUE(wheel.PendingReward().has_value());
    const int index = wheel.PendingReward()->Index();
    EXPECT_EQ(wheel.PendingReward()->Reward(), partitions[static_cast<std::size_t>(index)]);
    // 1000 less the price of 100; the prize is not in the balance yet.
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("900"));

    WheelOfFortune& restored = Restart(EightCash);
    ASSERT_TRUE(restored.PendingReward().has_value());
    EXPECT_EQ(restored.PendingReward()->Index(), index);
    EXPECT_EQ(restored.PendingReward()->Reward(), partitions[static_cast<std::size_t>(index)]);
    EXPECT_EQ(restored.CurrentRewards()->Rewards(), partitions) << "a stored reward set comes back unchanged";
    restored.NormalSpin();
    restored.PremiumSpin();
    // Neither refused spin raised the event, and the balances below show that neither took its
    // price.
    EXPECT_TRUE(spins.empty());
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("900"));
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("10"));

    restored.CollectReward(nullptr);
    EXPECT_FALSE(restored.PendingReward().has_value());
    // Collecting adds the prize drawn before the restart: Cash,30 would give 930.
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("900") + partitions[static_cast<std::size_t>(index)].GetValue("Cash"));
    EXPECT_EQ(restored.CurrentRewards()->Rewards().size(), 8u);
    restored.CollectReward(nullptr);  // nothing pending: nothing more is paid
    EXPECT_EQ(State().Balance().GetValue("Cash"), D("900") + partitions[static_cast<std::size_t>(index)].GetValue("Cash"));
    restored.PremiumSpin();
    EXPECT_EQ(spins.size(), 1u);
    // The starting 10 gold less the premium price of 2, which shows that collecting made the wheel
    // ready again.
    EXPECT_EQ(State().Balance().GetValue("Gold"), D("8"));

    // Collected and saved: nothing waits after the next restart.
    restored.CollectReward(nullptr);
    EXPECT_FALSE(Restart(EightCash).PendingReward().has_value());
    // The key itself is gone from storage, not just ignored on loading.
    EXPECT_FALSE(WheelStorage().Contains(WheelOfFortune::PendingRewardKey));
}

TEST_F(WheelOfFortuneTest, CollectingDrawsANewOrderAndASpinThatCannotBePaidLeavesTheWheelReady) {
    WheelOfFortune& wheel = Build(
        "wheelOfFortune.type=wheelOfFortune\nwheelOfFortune.normalPrice=Cash,600\nwheelOfFortune.premiumPrice=Token,1\n"
        "a.type=wheelOfFortuneStreak\na.rewards=[Cash,1|Cash,2|Cash,3|Cash,4|Cash,5|Cash,6|Cash,7|Cash,8]\n"
        "b.type=wheelOfFortuneStreak\nb.rewards=[Gold,1|Gold,2|Gold,3|Gold,4|Gold,5|Gold,6|Gold,7|Gold,8]\n");
    EXPECT_TRUE(wheel.CanAffordNormalCost());
    std::vector<std::vector<Currencies>> sets{wheel.CurrentRewards()->Rewards()};
    bool sawCash = false;
    bool sawGold = false;
    for (int round = 0; round < 12; ++round) {
        // A price the player lacks (tokens) spends nothing and draws nothing.
        wheel.PremiumSpin();
        EXPECT_FALSE(wheel.PendingReward().has_value());
        // Covers this round's price in full, so cash cannot run out over the 12 rounds.
        State().EarnCurrencies(Currency("Cash", Decimal(600)), CurrenciesEarnedReason::Unknown, FlyingCurrenciesData(nullptr, 1));
        wheel.NormalSpin();
        ASSERT_TRUE(wheel.PendingReward().has_value());
        wheel.CollectReward(nullptr);
        sets.push_back(wheel.CurrentRewards()->Rewards());
        // Looking at the first partition is enough, as each streak holds a single currency.
        sawCash = sawCash || sets.back()[0].Contains("Cash");
        sawGold = sawGold || sets.back()[0].Contains("Gold");
    }
    // One normal spin per round; the 12 unaffordable premium spins raised no event.
    EXPECT_EQ(spins.size(), 12u);
    EXPECT_TRUE(sawCash && sawGold) << "each collect picks a streak at random";
    int reordered = 0;
    // Compares each of the 12 collected sets with the one before it. Two repeats are tolerated,
    // since a random draw may give the same order twice running.
    for (std::size_t i = 1; i < sets.size(); ++i) reordered += sets[i] != sets[i - 1] ? 1 : 0;
    EXPECT_GE(reordered, 10) << "each collect shuffles the drawn streak again";

    // The badge's test follows the balance: 600 covers the price, 599 does not.
    ArcadeManager arcade(StorageDictionary(), _web, State(), _config->Properties());
    const Decimal cash = State().Balance().GetValue("Cash");
    // Spends everything above 600, leaving exactly the normal price; one more cash then leaves
    // 599.
    ASSERT_TRUE(State().SpendCurrencies(Currency("Cash", cash - Decimal(600)), CurrenciesSpentReason::Unknown));
    EXPECT_TRUE(arcade.CanPlay());
    ASSERT_TRUE(State().SpendCurrencies(Currency("Cash", Decimal(1)), CurrenciesSpentReason::Unknown));
    EXPECT_FALSE(arcade.CanPlay());
}

TEST_F(WheelOfFortuneTest, TheMinigamesManagerStoresTheWheelUnderItsKey) {
    Build(EightCash);
    _wheel.reset();
    StorageController::GameRoot().Remove("MinigamesManager");
    _config = std::make_unique<WheelConfig>(EightCash);
    // The manager gets the parent dictionary, while WheelStorage looks one level deeper, so the
    // checks below also prove the key it stores the wheel under.
    auto arcade = std::make_unique<ArcadeManager>(StorageController::GameRoot().GetStorageDict("MinigamesManager"), _web,
                                                  State(), _config->Properties());
    arcade->WheelOfFortune().NormalSpin();
    const int index = arcade->WheelOfFortune().PendingReward()->Index();
    arcade->Serialize();
    const StorageDictionary stored = WheelStorage();
    ASSERT_TRUE(stored.Contains(WheelOfFortune::PendingRewardKey));
    // The default of -1 is no valid index, so a missing entry fails here and cannot pass for
    // partition 0.
    EXPECT_EQ(stored.GetStorageDict(WheelOfFortune::PendingRewardKey).Get<std::int32_t>("Index", -1), index);
    EXPECT_EQ(stored.GetStorageDict(WheelOfFortune::CurrentRewardsKey).GetList<StorageDictionary>("Rewards").size(), 8u);
    // The new manager is constructed before the assignment destroys the old one, so the index it
    // reports has to come from the save tree.
    arcade = std::make_unique<ArcadeManager>(StorageController::GameRoot().GetStorageDict("MinigamesManager"), _web,
                                             State(), _config->Properties());
    EXPECT_EQ(arcade->WheelOfFortune().PendingReward()->Index(), index);
}

}  // namespace
}  // namespace kor::testing
