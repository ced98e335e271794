// The analytics facade sends nothing: the events that reach its sink are recorded in memory, with
// their parameters, up to a bound.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/Analytics.h"
#include "foundation/storage/StorageTestSupport.h"

namespace kor {
namespace {

// The record is reached through static functions and belongs to no test object, so it outlives a
// single test. Clearing it on both sides lets a test count and index events from zero.
class AnalyticsTest : public ::testing::Test {
protected:
    // Other tests in the same process may have recorded events without clearing them; they would
    // shift the indexes and sizes checked here.
    void SetUp() override { Analytics::ClearRecordedEvents(); }
    void TearDown() override { Analytics::ClearRecordedEvents(); }
};

// Five calls are made and four events are expected: the user property leaves no entry, not even an
// empty one, so "speedup" directly follows "employees_reached".
TEST_F(AnalyticsTest, EventsReachTheRecordInOrder) {
    Analytics::PopulationReached(26);
    Analytics::StartBalanceGroupSet("B");
    Analytics::EmployeesReached(30);
    Analytics::SetABGroupCollection("B");  // a user property: nothing in this build
    Analytics::LogEvent("speedup");
    const auto& events = Analytics::RecordedEvents();
    // Fatal on purpose: with fewer than four events the indexed reads below would run past the end
    // of the vector.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].EventName, "population_reached");
    EXPECT_EQ(events[0].Parameters[0].Name, "count");
    // Parameter values are kept as text whatever type was passed in, so the number 26 is compared
    // with "26".
    EXPECT_EQ(events[0].Parameters[0].Value, "26");
    EXPECT_EQ(events[1].EventName, "start_balance_group");
    EXPECT_EQ(events[1].Parameters[0].Name, "abgroup");
    EXPECT_EQ(events[1].Parameters[0].Value, "B");
    EXPECT_EQ(events[2].EventName, "employees_reached");
    EXPECT_EQ(events[3].EventName, "speedup");
    // An event logged by name alone still has a parameter list, an empty one.
    EXPECT_TRUE(events[3].Parameters.empty());
}

// The bound drops from the front: once the record is full, a new event pushes out the oldest one
// instead of being refused.
TEST_F(AnalyticsTest, RecordKeepsTheLatestEvents) {
    // Logs five events more than fit, numbered from 0 to MaxRecordedEvents + 4, so that each
    // event's number tells which ones survived.
    for (std::size_t i = 0; i < Analytics::MaxRecordedEvents + 5; ++i)
        Analytics::LogEvent("e", "i", static_cast<std::int64_t>(i));
    const auto& events = Analytics::RecordedEvents();
    ASSERT_EQ(events.size(), Analytics::MaxRecordedEvents);
    // Events 0 to 4 were pushed out, which leaves 5 as the oldest and MaxRecordedEvents + 4 as the
    // newest. That is exactly MaxRecordedEvents entries, still in the order they were logged.
    EXPECT_EQ(events.front().Parameters[0].Value, "5");
    EXPECT_EQ(events.back().Parameters[0].Value, std::to_string(Analytics::MaxRecordedEvents + 4));
}


// What the record holds: each event as its name followed by "name=value" parameters.
std::vector<std::string> Recorded() {
    std::vector<std::string> lines;
    for (const Analytics::RecordedEvent& event : Analytics::RecordedEvents()) {
        std::string line = event.EventName;
        // Parameters are appended in their recorded order, so a comparison of lines checks that
        // order too: a=1 and b=2 on event "e" give "e a=1 b=2". An event without parameters stays
        // its bare name, with no trailing space.
        for (const Analytics::Parameter& parameter : event.Parameters) line += " " + parameter.Name + "=" + parameter.Value;
        lines.push_back(line);
    }
    return lines;
}

// One row of the table below: a label for the failure message, the call to make, and the complete
// list of lines that call must leave in the record.
struct VocabularyCase {
    const char* operation;
    std::function<void()> call;
    std::vector<std::string> events;
};

// Compares whole lists, so a row fails on a missing event, an extra one, a changed order or a
// renamed parameter. An operation that gains an event needs its row extended.
TEST_F(AnalyticsTest, EveryOperationComposesItsEvents) {
    const Currency gold = Currency::GoldCurrency(Decimal(5));
    // Holds two currencies, yet the events expected from it below name only Cash and 100. The Gold
    // part is there to show that it adds neither a parameter nor a second event.
    const Currencies reward = Currencies::Parse("Cash,100,Gold,2");
    using Events = std::vector<std::string>;
    // Several rows sit on limits. Hour 30 is too late for a first24h event but gives first48h and
    // first72h; hour 24 still counts as first24h, and hour 73 gives no such event. Going from 0 to
    // 5 expansions passes both 1 and 5, while 5 to 6 passes neither. Sessions 0 and 7 both end up
    // in "5_plus". Rows that use gold or reward capture by reference, which holds because the
    // calls are made before this function returns.
    const VocabularyCase cases[] = {
        {"Engagement", [] { Analytics::Engagement(1500); }, Events{"bw_engagement milliseconds=1500"}},
        {"DaysPlayedStreak", [] { Analytics::DaysPlayedStreak(3); }, Events{"days_played_streak streak=3"}},
        {"PopulationReached", [] { Analytics::PopulationReached(26); }, Events{"population_reached count=26"}},
        {"EmployeesReached", [] { Analytics::EmployeesReached(30); }, Events{"employees_reached count=30"}},
        {"StartBalanceGroupSet", [] { Analytics::StartBalanceGroupSet("B"); }, Events{"start_balance_group abgroup=B"}},
        {"TutorialStarted", [] { Analytics::TutorialStarted("Start"); }, Events{"tutorial_started type=Start"}},
        {"TutorialStepReached", [] { Analytics::TutorialStepReached("Start", 4); },
         Events{"tutorial_step_reached type=Start step=4"}},
        {"TutorialFinished", [] { Analytics::TutorialFinished("Start"); }, Events{"tutorial_finished type=Start"}},
        {"TutorialStopped", [] { Analytics::TutorialStopped("Start"); }, Events{"tutorial_quit type=Start"}},
        {"ExpansionWarehouseTutorialGroupSet", [] { Analytics::ExpansionWarehouseTutorialGroupSet("A"); },
         Events{"expansion_warehouse_tutorial_group abgroup=A"}},
        {"EligibleForExpansionWarehouseTutorial", [] { Analytics::EligibleForExpansionWarehouseTutorial(true); },
         Events{"eligible_for_expansion_warehouse_tutorial eligible=True"}},
        {"QuestCompleted at hour 30", [&] { Analytics::QuestCompleted("q1", reward, 30.5); },
         Events{"quest_completed quest=q1 currency_type=Cash currency_amount=100",
                "quest_completed_first48h quest=q1 currency_type=Cash currency_amount=100",
                "quest_completed_first72h quest=q1 currency_type=Cash currency_amount=100"}},
        {"CurrencyMenuWatched at minute 7, first session, 4 to 5 views",
         [] { Analytics::CurrencyMenuWatched(7, 0, 1, 4, 5); },
         Events{"visited_currency_shop_within_10m", "visited_currency_shop_within_15m",
                "session_1_currency_menu_watched_5", "session_1_or_2_currency_menu_watched_5"}},
        {"CurrencyMenuWatched at minute 16, second session, day 3, 9 to 10 views",
         [] { Analytics::CurrencyMenuWatched(16, 3, 2, 9, 10); }, Events{"week_1_currency_menu_watched_10"}},
        {"ShopTabClicked", [] { Analytics::ShopTabClicked("gold"); }, Events{"shop_tab_clicked tab_name=gold"}},
        {"BWPTabClicked", [] { Analytics::BWPTabClicked("cash"); }, Events{"bwp_tab_clicked tab_name=cash"}},
        {"BuildingDemolished", [] { Analytics::BuildingDemolished("hut"); }, Events{"demolish_building building_name=hut"}},
        {"BuildingMoved", [] { Analytics::BuildingMoved("hut"); }, Events{"move_building building_name=hut"}},
        {"BuildingMovedToWarehouse", [] { Analytics::BuildingMovedToWarehouse("hut", 2, WarehouseSource::LandmarkShop); },
         Events{"building_to_warehouse building_name=hut level=2 warehouse_source=landmark_shop"}},
        {"BuildingMovedFromWarehouse", [] { Analytics::BuildingMovedFromWarehouse("hut", 0, WarehouseSource::OnePointFive); },
         Events{"building_from_warehouse building_name=hut level=0 warehouse_source=one_point_five"}},
        {"BuildingImmediateBuild", [] { Analytics::BuildingImmediateBuild(); }, Events{"building_immediate_build"}},
        {"GoldBuildingPurchased, first session, hour 30", [] { Analytics::GoldBuildingPurchased(1, 30); },
         Events{"gold_building_purchased", "session_1_gold_building_build", "gold_building_purchased_first48h",
                "gold_building_purchased_first72h"}},
        {"GoldBuildingPurchased, hour 73", [] { Analytics::GoldBuildingPurchased(2, 73); },
         Events{"gold_building_purchased"}},
        {"SupplementBuildingPurchased, hour 24", [] { Analytics::SupplementBuildingPurchased(24); },
         Events{"supplemental_building_purchased", "supplemental_building_purchased_first24h",
                "supplemental_building_purchased_first48h", "supplemental_building_purchased_first72h"}},
        {"WalkerExclamationBalloonClicked", [] { Analytics::WalkerExclamationBalloonClicked("quest"); },
         Events{"walker_balloon_clicked balloon_type=quest"}},
        {"WalkerRewardBalloonClicked", [&] { Analytics::WalkerRewardBalloonClicked("gift", gold); },
         Events{"walker_balloon_clicked balloon_type=gift currency_type=Gold currency_amount=5"}},
        {"IslandPurchased, second island after 1 hour", [&] { Analytics::IslandPurchased("Island02", gold, 2, 1.0); },
         Events{"island_purchased island_name=Island02 currency_type=Gold currency_amount=5",
                "island_2_purchased_after_1_hour"}},
        {"IslandPurchased, third island after 7 hours", [&] { Analytics::IslandPurchased("Island03", gold, 3, 7.0); },
         Events{"island_purchased island_name=Island03 currency_type=Gold currency_amount=5",
                "island_3_purchased_after_4_plus_hours"}},
        {"IslandPurchased, fourth island", [&] { Analytics::IslandPurchased("Island04", gold, 4, 0.0); },
         Events{"island_purchased island_name=Island04 currency_type=Gold currency_amount=5"}},
        {"IslandOpened", [] { Analytics::IslandOpened("Island01"); }, Events{"island_opened island_name=Island01"}},
        {"AirshipSent", [] { Analytics::AirshipSent("Island01", "Island02"); },
         Events{"airship_sent from_island=Island01 to_island=Island02"}},
        {"ExpansionBoughtWithGold, the second", [] { Analytics::ExpansionBoughtWithGold(2, 0, 5); },
         Events{"expansion_purchased_1", "expansion_purchased_5", "purchase_expansion_with_gold",
                "second_expansion_bought_with_gold"}},
        {"ExpansionBoughtWithGold, the fourth", [] { Analytics::ExpansionBoughtWithGold(4, 5, 6); },
         Events{"purchase_expansion_with_gold"}},
        {"FirstExpansionBought in session 3", [] { Analytics::FirstExpansionBought(3); },
         Events{"first_expansion_bought_in_session_3"}},
        {"FirstExpansionBought in session 0", [] { Analytics::FirstExpansionBought(0); },
         Events{"first_expansion_bought_in_session_5_plus"}},
        {"FirstExpansionBought in session 7", [] { Analytics::FirstExpansionBought(7); },
         Events{"first_expansion_bought_in_session_5_plus"}},
        {"KeyDealPurchased", [&] { Analytics::KeyDealPurchased("tower", reward); },
         Events{"key_deal_purchased building_name=tower currency_type=Cash currency_amount=100"}},
        {"OneTimeOfferBuildingPurchased", [&] { Analytics::OneTimeOfferBuildingPurchased("tower", gold); },
         Events{"one_time_offer_building_purchased building_name=tower currency_type=Gold currency_amount=5"}},
        {"OneTimeOfferTreasureChestPurchased", [] { Analytics::OneTimeOfferTreasureChestPurchased("gold", "$ 1.99"); },
         Events{"one_time_offer_treasure_chest_purchased chest_type=gold chest_cost=$ 1.99"}},
        {"FishingQuestStarted", [] { Analytics::FishingQuestStarted(); }, Events{"fishing_quest_started"}},
        {"FishingQuestExpired", [] { Analytics::FishingQuestExpired(); }, Events{"fishing_quest_expired"}},
        {"FishingMinigameStarted", [] { Analytics::FishingMinigameStarted(); }, Events{"fishing_minigame_started"}},
        {"FishingRewardCollected", [&] { Analytics::FishingRewardCollected(reward, 90); },
         Events{"fishing_quest_collected seconds_since_quest_start=90 currency_type=Cash currency_amount=100"}},
        {"FriendGiftReceived", [&] { Analytics::FriendGiftReceived(reward); },
         Events{"friend_gift_received currency_type=Cash currency_amount=100"}},
        {"FriendGiftSent", [&] { Analytics::FriendGiftSent(reward); },
         Events{"friend_gift_sent currency_type=Cash currency_amount=100"}},
        {"SocialAuthenticationChanged", [] { Analytics::SocialAuthenticationChanged(false); },
         Events{"social_authentication enabled=False"}},
        {"SettingsMusicChanged", [] { Analytics::SettingsMusicChanged(true); }, Events{"settings_music_changed on=True"}},
        {"SettingsSFXChanged", [] { Analytics::SettingsSFXChanged(false); }, Events{"settings_sfx_changed on=False"}},
        {"SettingsLanguageChanged", [] { Analytics::SettingsLanguageChanged("fa-IR"); },
         Events{"settings_language_changed identifier=fa-IR"}},
        {"LogEvent with two parameters", [] { Analytics::LogEvent("e", "a", 1, "b", 2); }, Events{"e a=1 b=2"}},
        {"LogEvent with a Currencies", [&] { Analytics::LogEvent("e", reward); },
         Events{"e currency_type=Cash currency_amount=100"}},
    };
    // The check in the loop is not fatal, so one failing row does not hide the results of the rows
    // after it.
    for (const VocabularyCase& c : cases) {
        // SetUp runs once per test, not once per row; without this each row would also see the
        // events of the rows before it.
        Analytics::ClearRecordedEvents();
        c.call();
        // The label is printed with a mismatch, as the lists alone do not always tell which row
        // failed: two rows expect the same "5_plus" event.
        EXPECT_EQ(Recorded(), c.events) << c.operation;
    }
}

// The reports only the messaging service would take reach nothing while it is unavailable.
TEST_F(AnalyticsTest, ServiceOnlyReportsReachNothing) {
    const Currencies cost = Currencies::Parse("Gold,5");
    // The one call here that reports back: false tells the caller that the guid was not taken.
    EXPECT_FALSE(Analytics::TrySetSaveGuid("guid"));
    Analytics::SetABGroup("A");
    Analytics::SetCheaterFlag(1);
    Analytics::SessionStats(2, 1, 1, 1, 1);
    Analytics::SessionLength(12, 1);
    Analytics::LevelUp(3);
    Analytics::QuestAccepted("q");
    // Takes the item name from the facade's own table, which therefore needs at least six entries.
    Analytics::SpendVirtualCurrency("Gold", Analytics::SpendItems[5], 5);
    Analytics::IAPPaymentInitiated("kor5.pp4.gold.50");
    Analytics::IAPPaymentCancelled("kor5.pp4.gold.50", "UserCancelled");
    Analytics::BuildingPurchased("hut", "residential", "Land", cost);
    Analytics::VideoOpened(VideoSource::FreeKeys);
    Analytics::LogOneTimeOfferView("one_time_offer_building_seen", "tower", 4);
    Analytics::LogFriendcodeChanged(1, 2);
    // One check at the end covers all the calls above. If it fails, the name of the recorded event
    // has to show which call let it through.
    EXPECT_TRUE(Analytics::RecordedEvents().empty());
}

// A threshold counts as passed when the old value is below it and the new value has reached it, so
// a count that is reported step by step logs each threshold once on the way up.
TEST_F(AnalyticsTest, ThresholdsPassedOnTheWayUp) {
    struct Case {
        std::int64_t oldValue;
        std::int64_t newValue;
        std::vector<std::string> events;
    };
    // From 0 to 20 a single jump logs all four thresholds, in rising order. From 5 to 10 only 10
    // is logged, because 5 had been reached before. A falling or unchanged value logs nothing, and
    // neither does 20 to 1000, as no threshold lies above 20 in that range.
    const Case cases[] = {
        {0, 20, {"speedup_1", "speedup_5", "speedup_10", "speedup_20"}},
        {5, 10, {"speedup_10"}},
        {10, 5, {}},
        {20, 20, {}},
        {20, 1000, {}},
    };
    for (const Case& c : cases) {
        Analytics::ClearRecordedEvents();
        // The first argument selects the event family; the expected names consist of "speedup_"
        // and the threshold passed.
        Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventSpeedup, c.oldValue, c.newValue);
        EXPECT_EQ(Recorded(), c.events) << c.oldValue << " to " << c.newValue;
    }
}

// These strings end up as event parameter values, so renaming one changes what is reported, not
// just a label in the code.
TEST_F(AnalyticsTest, SourceNames) {
    EXPECT_EQ(Analytics::GetWarehouseSourceString(WarehouseSource::CheatMenu), "cheat_menu");
    EXPECT_EQ(Analytics::GetWarehouseSourceString(WarehouseSource::Keydeal), "keydeal");
    EXPECT_EQ(Analytics::GetVideoSourceString(VideoSource::DoubleDailyReward), "double_daily_reward");
    EXPECT_EQ(Analytics::GetVideoSourceString(VideoSource::CurrencyConversionSpeedup), "currency_conversion_speedup");
    // Has to exist before the two bad lookups, since it counts the messages logged while it is
    // listening.
    testing::LogRecorder log;
    // The casts make values that the lookup has no name for, one above the known range and one
    // below zero. Both must give the fallback text rather than fail.
    EXPECT_EQ(Analytics::GetWarehouseSourceString(static_cast<WarehouseSource>(42)), "unknown");
    EXPECT_EQ(Analytics::GetVideoSourceString(static_cast<VideoSource>(-1)), "unknown");
    // Each bad lookup logs exactly one error, with the enum's type name and the raw number in it,
    // so that the unknown value can be found from the log. The sign of -1 must survive the
    // conversion to text.
    EXPECT_EQ(log.Count(engine::LogType::Error, "Can't find WarehouseSource string for WarehouseSource '42'"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Can't find VideoSource string for VideoSource '-1'"), 1);
}

}  // namespace
}  // namespace kor
