// The earned and spent currency statistics: every reason routed to its counters and reports (as
// tables), the per-currency totals, the speed-up count and event, and conversions and cash
// collections counted once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "economy/statistics/GameStatsTestSupport.h"
#include "engine/testing/RecordingLog.h"

namespace kor::testing {
namespace {

// The counters of the statistics' dictionary as texts, by stored key.
std::map<std::string, Decimal> Counters() {
    // Only three value types are read: 32-bit integers, 64-bit integers and decimals. An entry of
    // another type is left out, so a change to it can't show up in Moved. Converting all three to
    // Decimal lets one subtraction serve every counter, whatever its width.
    std::map<std::string, Decimal> counters;
    for (const StorageMap::Entry& entry : *StorageController::GameRoot().GetStorageDict("GameStats").InternalDictionary()) {
        if (const auto* i = entry.Value.TryGet<std::int32_t>()) counters[std::string(entry.Key())] = Decimal(*i);
        if (const auto* l = entry.Value.TryGet<std::int64_t>()) counters[std::string(entry.Key())] = Decimal(static_cast<long long>(*l));
        if (const auto* d = entry.Value.TryGet<Decimal>()) counters[std::string(entry.Key())] = *d;
    }
    return counters;
}

// The counters that moved, with how much they moved.
std::map<std::string, std::string> Moved(const std::map<std::string, Decimal>& before,
                                         const std::map<std::string, Decimal>& after) {
    // Only the keys of the later snapshot are walked, so a key that was deleted in between isn't
    // reported. The result is a map, which lets a test compare it whole: a counter that moved
    // without being expected fails just like one that stayed still.
    std::map<std::string, std::string> moved;
    for (const auto& [key, value] : after) {
        auto old = before.find(key);
        // A counter that the tested call created has no earlier value and is measured from zero,
        // so a first write of 3 reads as a move of 3.
        const Decimal delta = value - (old == before.end() ? Decimal::Zero : old->second);
        // Unmoved counters are dropped, including one that was newly written with the value 0.
        if (!delta.IsZero()) moved[key] = delta.ToString();
    }
    return moved;
}

// Adds a restart to the shared fixture, because the table tests below need untouched statistics
// for each row rather than once per test.
class CurrencyStatisticsTest : public GameStatsTest {
protected:
    // A fresh save's first start, so that the first-session thresholds apply.
    GameStats& FreshStart() {
        // The stored statistics must go before the game starts, or the start would load the
        // counters of the previous case. The events are cleared last, so that EventNames later
        // holds only what the tested call reported and nothing from the start itself.
        StorageController::GameRoot().Remove("GameStats");
        GameStats& stats = StartGame();
        Analytics::ClearRecordedEvents();
        return stats;
    }
};

// Earned: 100 Cash, 2 Gold, 3 SilverKey, 4 GoldKey, 5 Token, 6 XP. Every reason also adds the two
// key totals.
const std::map<std::string, std::string> EarnedTotals = {{"NumberOfSilverKeysReceived", "3"},
                                                         {"NumberOfGoldKeysReceived", "4"}};

// One row of the earned table. The reason is a plain number that the test casts to the
// enumeration, the counters are amounts moved as text, and the events are the complete expected
// list in order. The last flag says whether the not-tracked warning must appear.
struct EarnedCase {
    int reason;
    std::map<std::string, std::string> counters;  // beyond the totals
    std::vector<std::string> events;
    bool notTracked;
};

// A row with no counters is a claim too: that reason may move nothing but the two key totals. Two
// rows don't follow a single amount. Reason 13 adds up all the entries, 100 + 2 + 3 + 4 + 5 + 6 =
// 120, and reason 14 counts one purchase, so it moves by 1 although 2 gold came in.
const std::vector<EarnedCase> EarnedCases = {
    {0, {}, {}, true},
    {1, {{"SilverKeysEarnedFromCurrencyConversion", "3"}, {"GoldKeysEarnedFromCurrencyConversion", "4"},
         {"GoldEarnedFromCurrencyConversion", "2"}}, {}, false},
    {2, {}, {}, false},
    {3, {{"SilverKeysEarnedFromWalkerBalloon", "3"}}, {}, false},
    {4, {}, {}, false},
    {5, {{"NumberOfSilverKeysReceivedFromUpgrades", "3"}, {"NumberOfGoldKeysReceivedFromUpgrades", "4"}}, {}, false},
    // Collected profit is counted by AddProfitCollected alone.
    {6, {}, {}, false},
    {7, {{"SilverKeysEarnedFromExpansionChest", "3"}, {"GoldKeysEarnedFromExpansionChest", "4"},
         {"TokensEarnedFromExpansionChest", "5"}}, {}, false},
    {8, {}, {}, false},
    {9, {}, {}, false},
    {10, {}, {}, false},
    {11, {}, {}, false},
    {12, {{"GoldEarned_WheelOfFortune", "2"}, {"GoldKeysEarned_WheelOfFortune", "4"}}, {}, false},
    {13, {{"CurrenciesEarnedFriendIslandVisiting", "120"}}, {}, false},
    {14, {{"NumberOfGoldPackagesBought", "1"}}, {}, false},
    {15, {}, {}, false},
    {16, {}, {}, false},
    {17, {}, {}, false},
    {18, {}, {}, false},
    {19, {}, {}, false},
};

TEST_F(CurrencyStatisticsTest, EveryEarnedReasonReachesItsCounters) {
    // Each currency has a different amount, so a counter fed from the wrong currency shows a wrong
    // number instead of passing by chance.
    const Currencies earned = Currencies::Parse("Cash,100,Gold,2,SilverKey,3,GoldKey,4,Token,5,XP,6");
    for (const EarnedCase& c : EarnedCases) {
        const auto reason = static_cast<CurrenciesEarnedReason>(c.reason);
        SCOPED_TRACE(ToString(reason));
        // Every row restarts the statistics, since thresholds and first-time events would
        // otherwise depend on the rows before it. The log and the first snapshot come after the
        // restart, which keeps the start's own messages and writes out of the comparison.
        GameStats& stats = FreshStart();
        engine::testing::RecordingLog log;
        const auto before = Counters();
        stats.OnCurrenciesEarned(earned, reason);

        std::map<std::string, std::string> expected = EarnedTotals;
        // Inserting into a map keeps the value of a key that is already there. A row that named
        // one of the totals with another amount would therefore be ignored, so rows may list only
        // further counters.
        expected.insert(c.counters.begin(), c.counters.end());
        EXPECT_EQ(Moved(before, Counters()), expected);
        EXPECT_EQ(EventNames(), c.events);
        // Comparing against the flag checks both directions: the untracked reason must warn, and a
        // tracked one must not.
        EXPECT_EQ(log.Contains(engine::LogType::Warning, "CurrenciesEarnedReason '" + ToString(reason) +
                                                             "' is not being tracked"),
                  c.notTracked);
        EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    }
}

// Spent: 100 Cash, 10 Gold, 3 SilverKey, 4 GoldKey, 5 Token. Every reason adds the five totals; the
// first 10 gold of a first session pass its first gold threshold.
const std::map<std::string, std::string> SpentTotals = {{"CashSpent", "100"},
                                                        {"GoldSpent", "10"},
                                                        {"NumberOfSilverKeysSpent", "3"},
                                                        {"NumberOfGoldKeysSpent", "4"},
                                                        {"TokensSpent", "5"}};

// One row of the spent table, built like EarnedCase with one addition: how often
// SpeedupExecutedEvent must be raised. The event list leaves out the gold threshold event, which
// the test puts in front of every row.
struct SpentCase {
    int reason;
    std::map<std::string, std::string> counters;  // beyond the totals
    std::vector<std::string> events;              // after the gold threshold
    int speedupsRaised;
    bool notTracked;
};

// A speed-up books its gold twice, under its own kind and under the sum of all speed-ups, and
// counts one execution. With 10 gold for reason 1, GoldSpent_UpgradeSpeedups and
// GoldSpent_Speedups both move by 10 and SpeedupsExecuted by 1.
const std::map<std::string, std::string> Speedup(const char* key) {
    return {{key, "10"}, {"GoldSpent_Speedups", "10"}, {"SpeedupsExecuted", "1"}};
}
// These lists are copied into SpentCases while the program's static data is set up. Within one
// source file that happens from top to bottom, so they have to stay above the table; below it, the
// rows would copy lists that don't exist yet.
const std::vector<std::string> SpeedupEvents = {"speedup", "speedup_1"};
// The order matters, because the lists are compared as vectors. A purchase right after a fresh
// start falls within all three time windows, hence one event for each.
const std::vector<std::string> GoldBuildingEvents = {"gold_building_purchased", "session_1_gold_building_build",
                                                     "gold_building_purchased_first24h",
                                                     "gold_building_purchased_first48h",
                                                     "gold_building_purchased_first72h"};
const std::vector<std::string> CashBuildingEvents = {
    "supplemental_building_purchased", "supplemental_building_purchased_first24h",
    "supplemental_building_purchased_first48h", "supplemental_building_purchased_first72h",
    "supplemental_building_purchased_1"};

// The first list is taken by value and extended as a copy, so the shared event lists stay
// unchanged for the other rows.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The building rows 7 and 8 count the 10 gold and not the 100 cash. The immediate variants 6 and 8
// repeat their plain neighbour and add one counter and one event. Row 13 moves its counter by the
// gold amount, 10, and raises no speed-up. Row 15 books cash and both kinds of keys but no gold,
// and row 20 books gold and tokens but no keys.
const std::vector<SpentCase> SpentCases = {
    {0, {}, {}, 0, true},
    {1, Speedup("GoldSpent_UpgradeSpeedups"), SpeedupEvents, 1, false},
    {2, Speedup("GoldSpent_BuildSpeedups"), SpeedupEvents, 1, false},
    {3, Speedup("GoldSpent_AirshipSpeedups"), SpeedupEvents, 1, false},
    {4, Speedup("GoldSpent_DemolishSpeedups"), SpeedupEvents, 1, false},
    {5, {{"GoldSpent_GoldBuildings", "10"}}, GoldBuildingEvents, 0, false},
    {6, {{"GoldSpent_GoldBuildings", "10"}, {"GoldSpent_ImmediateBuild", "10"}},
     Join(GoldBuildingEvents, {"building_immediate_build"}), 0, false},
    {7, {{"GoldSpent_CashBuildings2", "10"}}, CashBuildingEvents, 0, false},
    {8, {{"GoldSpent_CashBuildings2", "10"}, {"GoldSpent_ImmediateBuild", "10"}},
     Join(CashBuildingEvents, {"building_immediate_build"}), 0, false},
    {9, {{"GoldSpent_Expansions", "10"}}, {}, 0, false},
    {10, {{"GoldSpent_CashExchange", "10"}}, {}, 0, false},
    {11, {{"GoldSpent_CraneHire", "10"}}, {}, 0, false},
    {12, {}, {}, 0, false},
    {13, {{"NumberIFSpedUpUpgrades", "10"}}, {}, 0, false},
    {14, {}, {}, 0, false},
    {15, {{"CashSpentOnCurrencyConversion", "100"}, {"SilverKeysSpentOnCurrencyConversion", "3"},
          {"GoldKeysSpentOnCurrencyConversion", "4"}}, {}, 0, false},
    {16, {}, {}, 0, false},
    {17, {}, {}, 0, false},
    {18, {}, {}, 0, false},
    {19, {}, {}, 0, false},
    {20, {{"GoldSpent_WheelOfFortune", "10"}, {"TokensSpent_WheelOfFortune", "5"}}, {}, 0, false},
    {21, {}, {}, 0, false},
    {22, {}, {}, 0, false},
    {23, {}, {}, 0, false},
    {24, {}, {}, 0, false},
};

TEST_F(CurrencyStatisticsTest, EverySpentReasonReachesItsCountersAndReports) {
    const Currencies spent = Currencies::Parse("Cash,100,Gold,10,SilverKey,3,GoldKey,4,Token,5");
    for (const SpentCase& c : SpentCases) {
        const auto reason = static_cast<CurrenciesSpentReason>(c.reason);
        SCOPED_TRACE(ToString(reason));
        GameStats& stats = FreshStart();
        int speedups = 0;
        // Subscribed after the restart and before the spending, on the statistics that FreshStart
        // returned, with a count that begins at 0 for every row.
        stats.SpeedupExecutedEvent += [&speedups] { ++speedups; };
        engine::testing::RecordingLog log;
        const auto before = Counters();
        stats.OnCurrenciesSpent(spent, reason);

        std::map<std::string, std::string> expected = SpentTotals;
        expected.insert(c.counters.begin(), c.counters.end());
        EXPECT_EQ(Moved(before, Counters()), expected);
        // The threshold event has to come first: the gold total is raised, and its threshold
        // reported, before the reason's own events.
        EXPECT_EQ(EventNames(), Join({"session_1_spend_gold_10"}, c.events));
        EXPECT_EQ(speedups, c.speedupsRaised);
        EXPECT_EQ(log.Contains(engine::LogType::Warning, "CurrenciesSpentReason '" + ToString(reason) +
                                                             "' is not being tracked"),
                  c.notTracked);
        EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    }
}

TEST_F(CurrencyStatisticsTest, ItemTablesNameEveryReason) {
    // The tables are indexed by the numeric value of the reason, so inserting a reason in the
    // middle of the enumeration shifts every later name. These samples would notice such a shift.
    EXPECT_EQ(Analytics::EarnItems[static_cast<int>(CurrenciesEarnedReason::WalkerBalloon)], "balloon");
    EXPECT_EQ(Analytics::EarnItems[static_cast<int>(CurrenciesEarnedReason::Quest)], "quest_reward");
    EXPECT_EQ(Analytics::EarnItems[static_cast<int>(CurrenciesEarnedReason::FlyingStartDeal)], "flying_start_deal");
    EXPECT_EQ(Analytics::SpendItems[static_cast<int>(CurrenciesSpentReason::GoldBuildingInstant)], "instant_construction");
    EXPECT_EQ(Analytics::SpendItems[static_cast<int>(CurrenciesSpentReason::CashBuildingInstant)], "instant_construction");
    EXPECT_EQ(Analytics::SpendItems[static_cast<int>(CurrenciesSpentReason::BuildingWarehouse)], "building_warehouse_slot");
    EXPECT_EQ(Analytics::SpendItems[static_cast<int>(CurrenciesSpentReason::CheatMenu)], "cheat_menu");
    // A reason added without an item name would index past the end of its table. Equal sizes rule
    // that out, though they can't tell whether two names were swapped.
    EXPECT_EQ(Analytics::EarnItems.size(), EnumNames<CurrenciesEarnedReason>::Members.size());
    EXPECT_EQ(Analytics::SpendItems.size(), EnumNames<CurrenciesSpentReason>::Members.size());
}

TEST_F(CurrencyStatisticsTest, AReasonOutsideTheEnumerationIsReportedAsUnknownAndNotTracked) {
    GameStats& stats = FreshStart();
    engine::testing::RecordingLog log;
    const auto before = Counters();
    stats.OnCurrenciesEarned(Currencies::Parse("SilverKey,3,Cash,1"), static_cast<CurrenciesEarnedReason>(99));
    // The key total doesn't depend on the reason and still moves by 3. The single cash moves
    // nothing, as earned cash has no total here.
    EXPECT_EQ(Moved(before, Counters()), (std::map<std::string, std::string>{{"NumberOfSilverKeysReceived", "3"}}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);  // once per entry
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Unknown CurrenciesEarnedReason. Will send 'Unknown' to firebase!"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "CurrenciesEarnedReason '99' is not being tracked"));

    // Without this, the messages of the earned half would stay in the log for the checks of the
    // spent half.
    log.Clear();
    // 25 is one past the last row of SpentCases, the nearest value that has no name.
    stats.OnCurrenciesSpent(Currencies::Parse("Gold,1"), static_cast<CurrenciesSpentReason>(25));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Unknown CurrenciesSpentReason. Will send 'Unknown' to firebase!"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "CurrenciesSpentReason '25' is not being tracked"));
    EXPECT_EQ(stats.GoldSpent(), 1);
}

TEST_F(CurrencyStatisticsTest, AmountsAndEdgeCasesOfTheRouting) {
    GameStats& stats = FreshStart();
    stats.OnCurrenciesEarned(Currencies("SilverKey", Decimal::Parse("2.5")), CurrenciesEarnedReason::Quest);
    // The key counter holds whole numbers: 2.5 keys leave 2, not 3.
    EXPECT_EQ(stats.SilverKeysEarned(), 2);

    stats.OnCurrenciesEarned(Currencies("Cash", Decimal(100)), CurrenciesEarnedReason::IAP);
    // A package is recognised by a gold entry being present, not by its amount. Cash alone counts
    // nothing, while the next call, with an entry of 0 gold, counts one.
    EXPECT_EQ(stats.NumberOfGoldPackagesBought(), 0);
    stats.OnCurrenciesEarned(Currencies::Parse("Gold,0,Cash,100"), CurrenciesEarnedReason::IAP);
    EXPECT_EQ(stats.NumberOfGoldPackagesBought(), 1);

    stats.OnCurrenciesEarned(Currencies::Parse("Cash,100,Gold,2"), CurrenciesEarnedReason::FriendIslandVisiting);
    // Different currencies are added as bare numbers, 100 + 2 = 102.
    EXPECT_EQ(stats.CurrenciesEarnedFriendIslandVisiting(), Decimal(102));

    const auto before = Counters();
    stats.OnCurrenciesSpent(Currencies("GoldKey", Decimal(5)), CurrenciesSpentReason::TreasureChest);
    EXPECT_EQ(Moved(before, Counters()), (std::map<std::string, std::string>{{"NumberOfGoldKeysSpent", "5"}}));

    // Spending cash only for a cash building leaves the gold-supplement counter and its reports alone.
    Analytics::ClearRecordedEvents();
    // The same reason with gold moves a counter and reports five events in row 7 of the table.
    // Here there is no gold entry, so both stay away.
    stats.OnCurrenciesSpent(Currencies("Cash", Decimal(500)), CurrenciesSpentReason::CashBuilding);
    EXPECT_EQ(stats.GoldSpentCashBuildings(), 0);
    EXPECT_TRUE(EventNames().empty());

    // A speed-up paid with keys still counts as one speed-up.
    stats.OnCurrenciesSpent(Currencies("SilverKey", Decimal(1)), CurrenciesSpentReason::SpeedupBuild);
    EXPECT_EQ(stats.SpeedupsExecuted(), 1);
    EXPECT_EQ(stats.GoldSpentSpeedups(), 0);
}

TEST_F(CurrencyStatisticsTest, TotalsMoveBeforeTheReasonCounters) {
    GameStats& stats = FreshStart();
    // A value that no total can have, so a handler that never ran is told apart from one that saw
    // a total of 0.
    std::int64_t goldSpentSeen = -1;
    // The handler runs while the reason counter is being changed and reads the total at that
    // moment. If the reason counter were written first, it would see 0 instead of 10.
    stats.ValueChangedEvent += [&](std::string_view key, const StateValue&, const StateValue&) {
        if (key == GameStats::GoldSpentBuildSpeedupsKey) goldSpentSeen = Stats().GoldSpent();
    };
    stats.OnCurrenciesSpent(Currencies("Gold", Decimal(10)), CurrenciesSpentReason::SpeedupBuild);
    EXPECT_EQ(goldSpentSeen, 10);
}

TEST_F(CurrencyStatisticsTest, TheGameStatesEarningsAndSpendingsReachTheStatistics) {
    GameStats& stats = FreshStart();
    // The statistics aren't called directly here. The amounts must arrive through the game state,
    // and exactly once, or the 3 would read 0 or 6.
    State().EarnCurrencies(Currencies("SilverKey", Decimal(3)), CurrenciesEarnedReason::BuildingUpgrade, FlyingCurrenciesData(nullptr, 1));
    EXPECT_EQ(stats.SilverKeysEarned(), 3);
    EXPECT_EQ(stats.SilverKeysEarnedFromUpgrades(), 3);
    // This test earns no gold, so the 10 come from the balance the fixture starts with. The
    // assertion stops the test if the spending is refused, since every later check depends on it.
    ASSERT_TRUE(State().SpendCurrencies(Currencies("Gold", Decimal(10)), CurrenciesSpentReason::SpeedupBuild));
    EXPECT_EQ(stats.GoldSpent(), 10);
    EXPECT_EQ(stats.GoldSpentBuildSpeedups(), 10);
    EXPECT_EQ(stats.GoldSpentSpeedups(), 10);
    EXPECT_EQ(stats.SpeedupsExecuted(), 1);
    EXPECT_EQ(CountEvents("speedup"), 1u);
}

TEST_F(CurrencyStatisticsTest, ACurrencyConversionIsCountedOnceOnEachSide) {
    GameStats& stats = FreshStart();
    // Provides the cash for the price. The reason is not the conversion, so this income stays
    // apart from the yield that is checked below.
    State().EarnCurrencies(Currencies("Cash", Decimal(60000)), CurrenciesEarnedReason::CheatMenu, FlyingCurrenciesData(nullptr, 1));
    const Currencies price("Cash", Decimal(60000));
    const Currencies yield("SilverKey", Decimal(2));
    // What a commercial building does: pay the price, announce the conversion, later collect.
    ASSERT_TRUE(State().SpendCurrencies(price, CurrenciesSpentReason::CurrencyConversion));
    // The spending has already booked the price. If the announcement booked it again, the cash
    // counter would show 120000, and if it booked the yield as well, the keys would show 4 after
    // the collection.
    stats.AddCurrencyConversion(price, yield);
    State().EarnCurrencies(yield, CurrenciesEarnedReason::CurrencyConversion, FlyingCurrenciesData(nullptr, 1));

    EXPECT_EQ(stats.CashSpentOnCurrencyConversion(), Decimal(60000));
    EXPECT_EQ(stats.SilverKeysEarnedFromCurrencyConversion(), Decimal(2));
    EXPECT_EQ(stats.SilverKeysEarned(), 2);

    // An empty price changes no counter.
    const auto before = Counters();
    // The yield is still given, which shows that the call does not book it.
    stats.AddCurrencyConversion(Currencies(), yield);
    EXPECT_TRUE(Moved(before, Counters()).empty());
}

TEST_F(CurrencyStatisticsTest, ACashCollectionIsCountedOnce) {
    GameStats& stats = FreshStart();
    const Currencies profit = Currencies::Parse("Cash,150,XP,2");
    // What a commercial building does when its profit is tapped.
    State().EarnCurrencies(profit, CurrenciesEarnedReason::BuildingCollect, FlyingCurrenciesData(nullptr, 1));
    // Earning with BuildingCollect books no collected cash, so this call has to follow it. If both
    // booked the profit, the counter would read 300. The 2 XP are left out, which is why it reads
    // 150 and not 152.
    stats.AddProfitCollected(profit);
    EXPECT_EQ(stats.CashCollected(), Decimal(150));
    EXPECT_EQ(CountEvents("cash_profit_collected"), 1u);

    // A collected conversion yield of keys holds no cash: nothing is counted or reported.
    stats.AddProfitCollected(Currencies("SilverKey", Decimal(1)));
    EXPECT_EQ(stats.CashCollected(), Decimal(150));
    EXPECT_EQ(CountEvents("cash_profit_collected"), 1u);
}

}  // namespace
}  // namespace kor::testing
