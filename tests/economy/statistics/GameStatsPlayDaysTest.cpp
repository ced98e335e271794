// The statistics' game starts, play days and streak on the trusted clock, the storage keys of the
// counters, the value-changed events of their setters, the derived times and the saturating counters.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "economy/statistics/GameStatsTestSupport.h"

namespace kor::testing {
namespace {

// Seconds are fixed at 0, so whole minutes are the finest step a case can express.
DateTime Utc(int year, int month, int day, int hour, int minute) {
    return DateTime(year, month, day, hour, minute, 0, DateTimeKind::Utc);
}

// One start of the chain: the device time to start at and what the statistics must then show. The
// counters are running totals, so a row holds only after all rows before it; a row added in the
// middle shifts the expected numbers of those that follow.
struct StartCase {
    const char* what;
    DateTime deviceUtcNow;
    std::int32_t timesPlayed;
    std::int32_t daysPlayed;
    std::int32_t streak;
    bool dayPlayedReported;
    // The streak report of AddDaysPlayedStreak, -1 when none.
    std::int64_t streakReported;
};

// One save played on these moments in turn; days are UTC calendar days of the trusted clock.
const std::vector<StartCase> StartChain = {
    {"first start of a new save", Utc(2024, 1, 1, 8, 0), 1, 0, 0, false, -1},
    {"same day, later", Utc(2024, 1, 1, 20, 0), 2, 0, 0, false, -1},
    {"next calendar day, under 24 hours later", Utc(2024, 1, 2, 0, 30), 3, 1, 1, true, 1},
    {"next day", Utc(2024, 1, 3, 12, 0), 4, 2, 2, true, 2},
    {"next day", Utc(2024, 1, 4, 9, 0), 5, 3, 3, true, 3},
    {"next day, streak 3 grows to 4", Utc(2024, 1, 5, 23, 59), 6, 4, 4, true, 4},
    {"three days later", Utc(2024, 1, 8, 10, 0), 7, 5, 0, true, -1},
    {"trusted clock one day behind", Utc(2024, 1, 7, 10, 0), 8, 5, 0, false, -1},
    {"the day after that", Utc(2024, 1, 8, 11, 0), 9, 6, 1, true, 1},
};

// A day counts when the calendar date moves forward, not after 24 hours: 1 January 20:00 to 2
// January 00:30 is 4.5 hours and still adds one. A gap adds one day too, not its length: from 5 to
// 8 January the days go from 4 to 5, while the streak falls from 4 to 0.
TEST_F(GameStatsTest, PlayDaysAndStreakFollowCalendarDaysOfTheTrustedClock) {
    for (const StartCase& start : StartChain) {
        SCOPED_TRACE(start.what);
        // The start itself records the events counted below, so the clear must come before it;
        // otherwise the reports of earlier rows would be counted too.
        Analytics::ClearRecordedEvents();
        // Taken anew in each pass, because the next start destroys the statistics this reference
        // points to.
        GameStats& stats = StartGameAt(start.deviceUtcNow);

        EXPECT_EQ(stats.NumberOfTimesPlayed(), start.timesPlayed);
        EXPECT_EQ(stats.NumberOfDaysPlayed(), start.daysPlayed);
        EXPECT_EQ(stats.DaysPlayedStreak(), start.streak);
        // The latest date follows the clock even backwards. The start on 7 January replaces the
        // stored 8 January, which is why 8 January then counts a second time, taking the days from
        // 5 to 6.
        EXPECT_EQ(stats.LastDatePlayed(), start.deviceUtcNow.Date());
        EXPECT_EQ(stats.FirstDateTimePlayed(), StartChain.front().deviceUtcNow);
        EXPECT_EQ(CountEvents("session"), 1u);
        EXPECT_EQ(CountEvents("day_played"), start.dayPlayedReported ? 1u : 0u);
        const auto streakReports = AnalyticsEvents("days_played_streak");
        // A streak that falls to 0 is not reported: the start three days later reports a played
        // day but no streak.
        if (start.streakReported < 0) {
            EXPECT_TRUE(streakReports.empty());
        } else {
            // An assertion that ends the test here, since the next line indexes the first report.
            ASSERT_EQ(streakReports.size(), 1u);
            EXPECT_EQ(streakReports[0].Parameters.at(0).Value, std::to_string(start.streakReported));
        }
    }
}

TEST_F(GameStatsTest, AStartStoresBothDatesInTheirBinaryForm) {
    StartGameAt(Utc(2024, 3, 5, 14, 30));
    const StorageDictionary storage = StatsStorage();
    EXPECT_EQ(storage.Get<std::int64_t>("FirstDateTimePlayed", 0), Utc(2024, 3, 5, 14, 30).ToBinary());
    // Only the date is kept for the latest start, so 14:30 becomes midnight, while the first start
    // keeps its time.
    EXPECT_EQ(storage.Get<std::int64_t>("LastDatePlayed", 0), Utc(2024, 3, 5, 0, 0).ToBinary());
}

TEST_F(GameStatsTest, ASaveWithoutALatestDateCountsFromTheFirstStart) {
    // An older save: the first start ten days ago, no latest date.
    StatsStorage().Set("FirstDateTimePlayed", Utc(2024, 1, 1, 9, 0));
    // Seeded with 5 so that the 0 expected below proves a reset and not just a missing value.
    StatsStorage().Set("DaysPlayedStreak", std::int32_t{5});
    GameStats& stats = StartGameAt(Utc(2024, 1, 11, 9, 0));
    // The ten days from 1 to 11 January count as one played day.
    EXPECT_EQ(stats.NumberOfDaysPlayed(), 1);
    EXPECT_EQ(stats.DaysPlayedStreak(), 0);
    EXPECT_EQ(stats.FirstDateTimePlayed(), Utc(2024, 1, 1, 9, 0));
}

TEST_F(GameStatsTest, TotalsSinceTheFirstStartAreWholeUnitsAndNeverNegative) {
    StatsStorage().Set("FirstDateTimePlayed", Utc(2024, 1, 1, 9, 0));
    StatsStorage().Set("LastDatePlayed", Utc(2024, 1, 1, 0, 0));
    GameStats& stats = StartGameAt(Utc(2024, 1, 1, 9, 59));
    // From 9:00 to 9:59 is 59 minutes, which is not yet a whole hour; the start at 10:00 completes
    // it.
    EXPECT_EQ(stats.TotalMinutesSinceCleanGame(), 59);
    EXPECT_EQ(stats.TotalHoursSinceCleanGame(), 0);
    StartGameAt(Utc(2024, 1, 1, 10, 0));
    // Read through Stats() from here on, because the restart destroyed the object that stats
    // refers to.
    EXPECT_EQ(Stats().TotalHoursSinceCleanGame(), 1);
    EXPECT_EQ(Stats().TotalDaysSinceCleanGame(), 0);
    StartGameAt(Utc(2024, 1, 4, 10, 0));
    // From 1 January 9:00 to 4 January 10:00 is 73 hours, cut down to 3 days.
    EXPECT_EQ(Stats().TotalDaysSinceCleanGame(), 3);
    // A first start in the future of the trusted clock gives 0, not a negative count.
    StatsStorage().Set("FirstDateTimePlayed", Utc(2024, 2, 1, 0, 0));
    // No restart comes between the write and this read, so the total must be worked out from the
    // stored date at the time of the call.
    EXPECT_EQ(Stats().TotalMinutesSinceCleanGame(), 0);
}

// Several keys differ from their setters' names, down to the lower-case g in one of them. They are
// spelled out here because a renamed key would no longer find the counter in an existing save.
// Each counter gets its own number, so two swapped keys would show.
TEST_F(GameStatsTest, CountersUseTheirStoredKeys) {
    GameStats& stats = StartGame();
    stats.SetNumberOfVideosWatched(3);
    stats.SetGoldSpentOnImmediateUpgrades(4);
    stats.SetGoldSpentCashBuildings(5);
    stats.SetNumberOfExpansionsPurchasedWithGold(6);
    stats.SetSilverKeysEarned(7);
    stats.SetGoldKeysEarnedWheelOfFortune(Decimal(8));
    stats.SetDailyQuestsCompleted(9);
    stats.SetGoldSpent(std::int64_t{10});
    const StorageDictionary storage = StatsStorage();
    EXPECT_EQ(storage.Get<std::int32_t>("GoldVideosWatched", 0), 3);
    EXPECT_EQ(storage.Get<std::int32_t>("NumberIFSpedUpUpgrades", 0), 4);
    EXPECT_EQ(storage.Get<std::int32_t>("GoldSpent_CashBuildings2", 0), 5);
    EXPECT_EQ(storage.Get<std::int32_t>("NumberOfExpansionsPurchasedWithgold", 0), 6);
    EXPECT_EQ(storage.Get<std::int32_t>("NumberOfSilverKeysReceived", 0), 7);
    EXPECT_EQ(storage.Get<Decimal>("GoldKeysEarned_WheelOfFortune", Decimal::Zero), Decimal(8));
    EXPECT_EQ(storage.Get<std::int32_t>("DailyQuestsCompletedToday", 0), 9);
    EXPECT_EQ(storage.Get<std::int64_t>("GoldSpent", 0), 10);
}

TEST_F(GameStatsTest, EverySetRaisesOneValueChangeAlsoWithoutAChange) {
    GameStats& stats = StartGame();
    std::vector<std::string> changes;
    // std::get throws if the value holds another type, so only 32-bit counters may change while
    // this listener is attached.
    stats.ValueChangedEvent += [&](std::string_view key, const StateValue& oldValue, const StateValue& newValue) {
        changes.push_back(std::string(key) + " " + std::to_string(std::get<std::int32_t>(oldValue)) + "->" +
                          std::to_string(std::get<std::int32_t>(newValue)));
    };
    stats.SetNumberOfUpgrades(2);
    stats.SetNumberOfUpgrades(2);
    stats.AddNumberOfUpgrades(1);
    EXPECT_EQ(changes, (std::vector<std::string>{"NumberOfUpgrades 0->2", "NumberOfUpgrades 2->2",
                                                 "NumberOfUpgrades 2->3"}));
}

TEST_F(GameStatsTest, CountersSaturateInsteadOfOverflowing) {
    GameStats& stats = StartGame();
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    stats.SetNumberOfUpgrades(max - 1);
    // Only 1 is left below the maximum, so adding 5 must stop there instead of wrapping to a
    // negative count.
    stats.AddNumberOfUpgrades(5);
    EXPECT_EQ(stats.NumberOfUpgrades(), max);
    stats.SetNumberOfUpgrades(std::numeric_limits<std::int32_t>::min() + 1);
    stats.AddNumberOfUpgrades(-5);
    EXPECT_EQ(stats.NumberOfUpgrades(), std::numeric_limits<std::int32_t>::min());

    // An amount beyond the 32-bit range added to an int counter counts as the largest int.
    stats.OnCurrenciesEarned(Currencies("SilverKey", Decimal::Parse("5000000000.7")), CurrenciesEarnedReason::Quest);
    EXPECT_EQ(stats.SilverKeysEarned(), max);
    stats.OnCurrenciesEarned(Currencies("SilverKey", Decimal(10)), CurrenciesEarnedReason::Quest);
    EXPECT_EQ(stats.SilverKeysEarned(), max);

    // The long gold total passes each amount through 32 bits first, then adds without wrapping.
    stats.SetGoldSpent(std::numeric_limits<std::int64_t>::max() - 3);
    // There is room for only 3 more, so the sum must stop at the 64-bit maximum.
    stats.OnCurrenciesSpent(Currencies("Gold", Decimal::Parse("9000000000")), CurrenciesSpentReason::CheatMenu);
    EXPECT_EQ(stats.GoldSpent(), std::numeric_limits<std::int64_t>::max());

    stats.AddBuilding("house");
    // Writes the limit straight into storage beneath the live statistics; the next add has to
    // start from this stored value, not from the 1 counted before.
    StatsStorage().GetStorageDict("NumberOf").Set("house", max);
    stats.AddBuilding("house");
    EXPECT_EQ(stats.NumberOf("house"), max);
}

}  // namespace
}  // namespace kor::testing
