// The activities other features report to the statistics directly, with their counters and the
// reports that depend on the game start and on the counters' thresholds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/statistics/GameStatsTestSupport.h"
#include "registry/Properties.h"

namespace kor::testing {
namespace {

using Events = std::vector<std::string>;

// Tests bring the game to a given start, report activities to the statistics, and compare the
// names of the recorded events and the counters. Many event names depend on the number of the
// start, so that number is part of each setup.
class ActivityStatisticsTest : public GameStatsTest {
protected:
    // Makes `start` further starts on top of those already stored. Called twice with 1, it leads
    // to the first and then to the second start.
    GameStats& StartNumber(int start) {
        for (int i = 0; i < start; ++i) StartGame();
        // The starts may record events of their own, which would get in the way of the exact
        // comparisons in the tests.
        Analytics::ClearRecordedEvents();
        return Stats();
    }
};

TEST_F(ActivityStatisticsTest, TheFirstExpansionBoughtWithGoldInTheSecondStart) {
    GameStats& stats = StartNumber(2);
    stats.AddNumberOfExpansionsPurchased(1);
    // The general counter and the one for the means of payment are reported separately. One
    // purchase takes both calls, and the events below appear in that order.
    stats.AddNumberOfExpansionsPurchasedWithGold(1);
    EXPECT_EQ(EventNames(), (Events{"first_expansion_bought_in_session_2", "expansion_purchased_1",
                                    "purchase_expansion_with_gold", "first_expansion_bought_with_gold"}));
    EXPECT_EQ(stats.NumberOfExpansionsPurchased(), 1);
    EXPECT_EQ(stats.NumberOfExpansionsPurchasedWithGold(), 1);

    Analytics::ClearRecordedEvents();
    stats.AddNumberOfExpansionsPurchased(1);
    stats.AddNumberOfExpansionsPurchasedWithCash(1);
    // The second purchase no longer reports a first one, nor its number. The first payment in cash
    // has no special event, unlike the first one in gold.
    EXPECT_EQ(EventNames(), (Events{"purchase_expansion_with_cash"}));
    EXPECT_EQ(stats.NumberOfExpansionsPurchasedWithCash(), 1);
}

TEST_F(ActivityStatisticsTest, PurchasesReportByTheStartCount) {
    // Indexed by the start less one. The empty last entry states that a purchase in the fourth
    // start reports nothing.
    const std::vector<Events> expected = {{"session_1_iap_purchased_1"}, {"session_2_iap_purchased_1"},
                                          {"session_3_iap_purchased_1"}, {}};
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE(start);
        // Removes both the start count and the purchase counter of the previous round. Without
        // this the second round would run in start 1 + 2 = 3 and count two purchases.
        StorageController::GameRoot().Remove("GameStats");
        StartNumber(start).AddNumberOfIAPsPurchased(1);
        EXPECT_EQ(Stats().NumberOfIAPsPurchased(), 1);
        EXPECT_EQ(EventNames(), expected[static_cast<std::size_t>(start - 1)]);
    }
}

TEST_F(ActivityStatisticsTest, AdsAndDailyBonusesReportTheirFirstTime) {
    GameStats& stats = StartNumber(1);
    stats.AddNumberOfInterstitialsWatched(1);
    // The second view repeats the plain event but not the one ending in 1, which belongs to the
    // first view.
    stats.AddNumberOfInterstitialsWatched(1);
    stats.AddNumberOfInterstitialsClicked(1);
    stats.AddNumberOfDailyBonusStreaksCompleted(1);
    // Videos leave no event in the list below. Their trace is in the counters, and the FreeKeys
    // source is stored under the keys for gold videos.
    stats.AddNumberOfVideosWatched(1, VideoSource::FreeKeys);
    stats.AddNumberOfVideosClicked(1, VideoSource::FreeKeys);
    EXPECT_EQ(EventNames(), (Events{"interstitial_watched", "interstitial_watched_1", "interstitial_watched",
                                    "interstitial_clicked", "interstitial_clicked_1", "daily_bonus_streak_completed",
                                    "daily_bonus_streak_completed_1"}));
    EXPECT_EQ(stats.NumberOfInterstitialsWatched(), 2);
    EXPECT_EQ(StatsStorage().Get<std::int32_t>("GoldVideosWatched", 0), 1);
    EXPECT_EQ(StatsStorage().Get<std::int32_t>("GoldVideosClicked", 0), 1);
}

TEST_F(ActivityStatisticsTest, CurrencyMenuViewsInTheFirstMinutes) {
    GameStats& stats = StartNumber(1);
    for (int i = 0; i < 5; ++i) stats.CurrencyMenuWatched(1);
    const Events events = EventNames();
    // Reported for every view, while the two events ending in 5 appear once, when the counter
    // reaches 5.
    EXPECT_EQ(std::count(events.begin(), events.end(), "visited_currency_shop_within_5m"), 5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "session_1_currency_menu_watched_5"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "session_1_or_2_currency_menu_watched_5"), 1);
    EXPECT_EQ(stats.NumberOfCurrencyMenuWatched(), 5);
}

TEST_F(ActivityStatisticsTest, TreasureChestsCountTheirKeys) {
    GameStats& stats = StartNumber(1);
    stats.AddTreasureChestPurchased(TreasureChestType::Gold, Currencies("GoldKey", Decimal(3)));
    // A chest opened without paying still counts as opened and adds zero keys.
    stats.AddTreasureChestPurchased(TreasureChestType::Platinum, Currencies());
    stats.AddTreasureChestPurchased(TreasureChestType::Silver, Currencies::Parse("SilverKey,2.5"));
    // A type outside the known ones must change nothing. If it were taken for gold, the checks
    // below would find 2 chests and 12 keys.
    stats.AddTreasureChestPurchased(static_cast<TreasureChestType>(7), Currencies("GoldKey", Decimal(9)));
    stats.AddWoodenTreasureChestOpened(true);
    EXPECT_EQ(stats.NumberOfGoldChestsOpened(), 1);
    EXPECT_EQ(stats.NumberOfGoldKeysSpentOnGoldChests(), Decimal(3));
    EXPECT_EQ(stats.NumberOfPlatinumChestsOpened(), 1);
    EXPECT_EQ(stats.NumberOfGoldKeysSpentOnPlatinumChests(), Decimal::Zero);
    EXPECT_EQ(stats.NumberOfSilverChestsOpened(), 1);
    // Decimal keeps the fraction, so half a key is neither rounded nor cut off.
    EXPECT_EQ(stats.NumberOfSilverKeysSpentOnSilverChests(), Decimal::Parse("2.5"));  // exact
    EXPECT_EQ(stats.NumberOfWoodenChestsOpened(), 1);
}

TEST_F(ActivityStatisticsTest, OnlyGoldBuildingsPaidWithGoldCountAsBuiltWithGold) {
    GameStats& stats = StartNumber(1);
    // The statue is priced in gold and the house in cash, so the two purchases differ in the price
    // of the building as well as in the payment.
    Properties properties(ConfigurationText{"statue.type=decoration\nstatue.constructionCost=Gold,8\n"
                                            "house.type=residential\nhouse.constructionCost=Cash,500\n"
                                            "allDailyQuestsQuest.type=dailyQuest\n"},
                          OrderedStringDictionary());
    stats.AddBuildingPurchased(*properties.GetProperties<BuildingProperties>("statue"), Currencies("Gold", Decimal(8)));
    EXPECT_EQ(stats.GlobalBuildingsBuiltWithGold(), 1);
    // Gold is part of this payment, but the house has a cash price, so the counter stays at 1.
    stats.AddBuildingPurchased(*properties.GetProperties<BuildingProperties>("house"),
                               Currencies::Parse("Cash,300,Gold,4"));
    EXPECT_EQ(stats.GlobalBuildingsBuiltWithGold(), 1);
}

TEST_F(ActivityStatisticsTest, LevelsAndPlayedMinutesOfTheFirstStartPassTheirThresholdsOnce) {
    GameStats& stats = StartNumber(1);
    // The arguments are the old and the new value. Going from 9 to 10 reaches the threshold; going
    // from 10 to 11 starts on it and must not report it again.
    stats.OnLevelUp(9, 10);
    stats.OnLevelUp(10, 11);
    stats.OnMinutePlayed(9, 10);
    stats.OnMinutePlayed(10, 11);
    EXPECT_EQ(EventNames(), (Events{"session_1_level_10", "session_1_session_length_10"}));

    // This call makes one more start, which is the second, and clears the events of the first.
    StartNumber(1);  // the second start has its own table
    Stats().OnLevelUp(14, 15);
    Stats().OnMinutePlayed(24, 25);
    EXPECT_EQ(EventNames(), (Events{"session_2_level_15", "session_2_session_length_25"}));

    // In the third start, reaching level 10 is no longer reported.
    StartNumber(1);
    Stats().OnLevelUp(9, 10);
    EXPECT_TRUE(EventNames().empty());
}

TEST_F(ActivityStatisticsTest, SimpleCounters) {
    GameStats& stats = StartNumber(1);
    stats.AddNumberOfUpgrades(1);
    stats.AddNumberOfLevel10Upgrades(1);
    stats.AddGlobalBuildingsBuilt(1);
    stats.AddTimesCollected();
    stats.AddKeyDealWithoutLandmarkPurchased();
    stats.AddIslandUnlocked();
    // Raises the same counter as a gold building bought through AddBuildingPurchased. The general
    // building counter above is separate and stays at 1.
    stats.AddGoldBuilding();
    EXPECT_EQ(stats.NumberOfUpgrades(), 1);
    EXPECT_EQ(stats.NumberOfLevel10Upgrades(), 1);
    EXPECT_EQ(stats.GlobalBuildingsBuilt(), 1);
    EXPECT_EQ(stats.TimesCollected(), 1);
    EXPECT_EQ(stats.NumberOfKeyDealsWithoutLandmarksPurchased(), 1);
    EXPECT_EQ(stats.NumberOfIslandsUnlocked(), 1);
    EXPECT_EQ(stats.GlobalBuildingsBuiltWithGold(), 1);
}

TEST_F(ActivityStatisticsTest, QuestsAndIslandsReportWithTheHoursPlayed) {
    GameStats& stats = StartNumber(1);
    stats.SetNumberOfIslandsUnlocked(2);
    // The reporting windows contain one another. With no hours played, a quest lies within 24, 48
    // and 72 hours, so all three events follow the plain one.
    stats.QuestCompleted("quest_roads_1", Currencies("Cash", Decimal(500)));
    // The hours played are written into the event name, here 0 because the game has just started.
    stats.IslandPurchased("Island02", Currency("Cash", Decimal(250000)));
    EXPECT_EQ(EventNames(), (Events{"quest_completed", "quest_completed_first24h", "quest_completed_first48h",
                                    "quest_completed_first72h", "island_purchased",
                                    "island_2_purchased_after_0_hours"}));
}

}  // namespace
}  // namespace kor::testing
