// The static analytics facade: one operation per game event, called with plain values so that the
// game's code stays free of any analytics service. In this build no event leaves the device: the
// events that reach the sink (LogEvent) are recorded in memory, in order (the latest
// MaxRecordedEvents), where tests and diagnostics read them, and nothing is sent.
//
// Header-only: every library from the device up reports through it. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "currency/Currencies.h"
#include "currency/Currency.h"
#include "analytics/VideoSource.h"

namespace kor {

class Analytics {
public:
    struct Parameter {
        std::string Name;
        std::string Value;
    };
    // One event that reached the sink.
    struct RecordedEvent {
        std::string EventName;
        std::vector<Parameter> Parameters;
    };

    // The record keeps the latest events only, so a long session does not grow it without bound.
    static constexpr std::size_t MaxRecordedEvents = 1000;

    Analytics() = delete;

    // ---- The sink
    static void LogEvent(std::string_view eventName) { Record(eventName, {}); }
    static void LogEvent(std::string_view eventName, std::string_view parameterName, std::string_view value) {
        Record(eventName, {{std::string(parameterName), std::string(value)}});
    }
    static void LogEvent(std::string_view eventName, std::string_view parameterName, std::int64_t value) {
        Record(eventName, {{std::string(parameterName), std::to_string(value)}});
    }

    // ---- Session, engagement and progress
    // "population_reached" with the island-wide population.
    // A building's demolition completed (its configuration's base key).
    static void BuildingDemolished(std::string_view name) { LogEvent("demolish_building", "name", name); }
    static void PopulationReached(std::int64_t count) { LogEvent("population_reached", "count", count); }
    // "employees_reached" with the island-wide employees.
    static void EmployeesReached(std::int64_t count) { LogEvent("employees_reached", "count", count); }
    // "start_balance_group", when a new game draws its start-balance A/B group.
    static void StartBalanceGroupSet(std::string_view abGroup) { LogEvent("start_balance_group", "abgroup", abGroup); }

    // The screen the player sees now (from the screen-view stack); nothing is reported in this build.
    static void SetScreenView(std::string_view /*screenName*/) {}

    // ---- User properties: their setters do nothing in this build.
    // "abgroup_collection": the game's start-balance A/B group, set each time the game state is built.
    static void SetABGroupCollection(std::string_view /*abGroup*/) {}
    // "notifications": the notifications setting.
    static void SetNotificationsEnabled(bool /*enabled*/) {}
    // The player's friend code.
    static void SetFriendCode(std::string_view /*key*/) {}

    // ---- Social and settings
    static void SocialAuthenticationChanged(bool enabled) {
        LogEvent("social_authentication", "enabled", enabled ? "True" : "False");
    }
    static void SettingsMusicChanged(bool on) { LogEvent("settings_music_changed", "on", on ? "True" : "False"); }
    static void SettingsSFXChanged(bool on) { LogEvent("settings_sfx_changed", "on", on ? "True" : "False"); }
    static void SettingsLanguageChanged(std::string_view identifier) {
        LogEvent("settings_language_changed", "identifier", identifier);
    }

    // ---- The statistics' reports (GameStats passes every counted action on through these).
    // A threshold table: events fired once a counter passes their threshold.
    struct ThresholdEvent {
        std::int64_t Threshold;
        std::string_view EventName;
    };
    using ThresholdTable = std::span<const ThresholdEvent>;

    static constexpr std::array<ThresholdEvent, 4> ConversionEventSpeedup{
        {{1, "speedup_1"}, {5, "speedup_5"}, {10, "speedup_10"}, {20, "speedup_20"}}};
    static constexpr std::array<ThresholdEvent, 4> ConversionEventExpansionPurchasedWithGold{
        {{1, "expansion_purchased_1"}, {5, "expansion_purchased_5"}, {10, "expansion_purchased_10"},
         {20, "expansion_purchased_20"}}};
    static constexpr std::array<ThresholdEvent, 3> ConversionEventSession1Level{
        {{10, "session_1_level_10"}, {15, "session_1_level_15"}, {20, "session_1_level_20"}}};
    static constexpr std::array<ThresholdEvent, 3> ConversionEventSession2Level{
        {{10, "session_2_level_10"}, {15, "session_2_level_15"}, {20, "session_2_level_20"}}};
    static constexpr std::array<ThresholdEvent, 3> ConversionEventSession1SpendGold{
        {{10, "session_1_spend_gold_10"}, {50, "session_1_spend_gold_50"}, {100, "session_1_spend_gold_100"}}};
    static constexpr std::array<ThresholdEvent, 3> ConversionEventSession2SpendGold{
        {{10, "session_2_spend_gold_10"}, {50, "session_2_spend_gold_50"}, {100, "session_2_spend_gold_100"}}};
    static constexpr std::array<ThresholdEvent, 1> ConversionEventSession1IAPPurchased{
        {{1, "session_1_iap_purchased_1"}}};
    static constexpr std::array<ThresholdEvent, 1> ConversionEventSession2IAPPurchased{
        {{1, "session_2_iap_purchased_1"}}};
    static constexpr std::array<ThresholdEvent, 1> ConversionEventSession3IAPPurchased{
        {{1, "session_3_iap_purchased_1"}}};
    static constexpr std::array<ThresholdEvent, 3> ConversionEventSession1SessionLength{
        {{10, "session_1_session_length_10"}, {25, "session_1_session_length_25"},
         {40, "session_1_session_length_40"}}};
    static constexpr std::array<ThresholdEvent, 3> ConversionEventSession2SessionLength{
        {{10, "session_2_session_length_10"}, {25, "session_2_session_length_25"},
         {40, "session_2_session_length_40"}}};
    static constexpr std::array<ThresholdEvent, 2> ConversionEventVideoWatched{
        {{1, "video_watched_1"}, {100, "video_watched_100"}}};
    static constexpr std::array<ThresholdEvent, 1> ConversionEventVideoClicked{{{1, "video_clicked_1"}}};
    static constexpr std::array<ThresholdEvent, 1> ConversionEventInterstitialWatched{
        {{1, "interstitial_watched_1"}}};
    static constexpr std::array<ThresholdEvent, 1> ConversionEventInterstitialClicked{
        {{1, "interstitial_clicked_1"}}};
    static constexpr std::array<ThresholdEvent, 5> ConversionEventSpendGold{
        {{25, "spend_gold_25"}, {100, "spend_gold_100"}, {500, "spend_gold_500"}, {1000, "spend_gold_1000"},
         {5000, "spend_gold_5000"}}};
    static constexpr std::array<ThresholdEvent, 1> ConversionEventDailyBonusStreakCompleted{
        {{1, "daily_bonus_streak_completed_1"}}};
    static constexpr std::array<ThresholdEvent, 1> ConversionEventSupplementalBuildingPurchased{
        {{1, "supplemental_building_purchased_1"}}};
    static constexpr std::array<ThresholdEvent, 1> ConversionEventSession1CurrencyMenuWatched{
        {{5, "session_1_currency_menu_watched_5"}}};
    static constexpr std::array<ThresholdEvent, 1> ConversionEventSession1Or2CurrencyMenuWatched{
        {{5, "session_1_or_2_currency_menu_watched_5"}}};
    static constexpr std::array<ThresholdEvent, 1> ConversionEventWeek1CurrencyMenuWatched{
        {{10, "week_1_currency_menu_watched_10"}}};

    // The session numbers whose statistics are reported, and the marks of the session-length report.
    static constexpr std::array<std::int64_t, 8> SessionStatEventSessionCounts{2, 3, 4, 5, 6, 10, 15, 25};
    static constexpr std::array<std::int64_t, 5> SessionLengthsInMinutes{5, 10, 20, 25, 30};

    // Item names of the currency flows, by the reason's value (CurrenciesEarnedReason 0..19,
    // CurrenciesSpentReason 0..24); entry 0 is the name of Unknown.
    static constexpr std::array<std::string_view, 20> EarnItems{
        "unknown",          "currency_conversion", "level_up",     "balloon",
        "building_construction", "upgrade",        "building_collect", "expansion_chest",
        "daily_reward",     "cheat_menu",          "quest_reward", "starter_deal",
        "wheel_of_fortune", "friend_island_visiting", "iap",       "reward",
        "fishing",          "friend_gift",         "tutorial_gift", "flying_start_deal"};
    static constexpr std::array<std::string_view, 25> SpendItems{
        "unknown",         "speedup_upgrade",      "speedup_build",    "speedup_airship",
        "speedup_demolish", "gold_building",       "instant_construction", "cash_building",
        "instant_construction", "expansion",       "cash_exchange",    "crane_hired",
        "building_upgrade", "immediate_upgrade",   "unlock_island",    "currency_conversion",
        "building_warehouse_slot", "key_deal",     "one_time_offer",   "treasure_chest",
        "wheel_of_fortune", "special_quest",       "airship_send",     "crane_offer",
        "cheat_menu"};

    // Nothing when the values are equal; otherwise, in table order, every event whose threshold t
    // satisfies oldValue < t <= newValue (a counter going down passes none).
    static void LogEventsWhenPassingThreshold(ThresholdTable table, std::int64_t oldValue, std::int64_t newValue) {
        if (oldValue == newValue) return;
        for (const ThresholdEvent& entry : table)
            if (oldValue < entry.Threshold && entry.Threshold <= newValue) LogEvent(entry.EventName);
    }

    // "days_played_streak" with the streak after it grew.
    static void DaysPlayedStreak(std::int64_t streak) { LogEvent("days_played_streak", "streak", streak); }
    // "first_expansion_bought_in_session_1" to "_4", else "first_expansion_bought_in_session_5_plus".
    static void FirstExpansionBought(std::int32_t session) {
        if (session >= 1 && session <= 4)
            LogEvent("first_expansion_bought_in_session_" + std::to_string(session));
        else
            LogEvent("first_expansion_bought_in_session_5_plus");
    }
    // Thresholds of the gold expansions, "purchase_expansion_with_gold", then the ordinal event of
    // the first three.
    static void ExpansionBoughtWithGold(std::int32_t expansion, std::int32_t oldValue,
                                        std::int32_t numberOfExpansionsPurchasedWithGold) {
        LogEventsWhenPassingThreshold(ConversionEventExpansionPurchasedWithGold, oldValue,
                                      numberOfExpansionsPurchasedWithGold);
        LogEvent("purchase_expansion_with_gold");
        static constexpr std::array<std::string_view, 3> ordinals{
            "first_expansion_bought_with_gold", "second_expansion_bought_with_gold",
            "third_expansion_bought_with_gold"};
        if (expansion >= 1 && expansion <= 3) LogEvent(ordinals[static_cast<std::size_t>(expansion - 1)]);
    }
    // "gold_building_purchased"; "session_1_gold_building_build" in the first session; the first
    // 24/48/72 hours events by the whole hours since the first start.
    static void GoldBuildingPurchased(std::int32_t numberOfTimesPlayed, std::int32_t totalHoursSinceCleanGame) {
        LogEvent("gold_building_purchased");
        if (numberOfTimesPlayed == 1) LogEvent("session_1_gold_building_build");
        LogHourBuckets("gold_building_purchased", totalHoursSinceCleanGame);
    }
    static void SupplementBuildingPurchased(std::int32_t totalHoursSinceCleanGame) {
        LogEvent("supplemental_building_purchased");
        LogHourBuckets("supplemental_building_purchased", totalHoursSinceCleanGame);
    }
    static void BuildingImmediateBuild() { LogEvent("building_immediate_build"); }
    // ---- Build mode and warehouse
    static void BuildingMoved(std::string_view name) { LogEvent("move_building", "name", name); }
    static void BuildingMovedToWarehouse(std::string_view name, std::int64_t level, std::int64_t source) {
        Record("building_to_warehouse", {{"name", std::string(name)}, {"level", std::to_string(level)},
                                         {"source", std::to_string(source)}});
    }
    static void BuildingMovedFromWarehouse(std::string_view name, std::int64_t level, std::int64_t source) {
        Record("building_from_warehouse", {{"name", std::string(name)}, {"level", std::to_string(level)},
                                           {"source", std::to_string(source)}});
    }
    // "visited_currency_shop_within_{5,10,15}m" by the minutes since the first start, then the
    // threshold events of the view count by session and first week.
    static void CurrencyMenuWatched(std::int32_t totalMinutesSinceCleanGame, std::int32_t totalDaysSinceCleanGame,
                                    std::int32_t numberOfTimesPlayed, std::int32_t oldValue, std::int32_t newValue) {
        if (totalMinutesSinceCleanGame <= 5) LogEvent("visited_currency_shop_within_5m");
        if (totalMinutesSinceCleanGame <= 10) LogEvent("visited_currency_shop_within_10m");
        if (totalMinutesSinceCleanGame < 16) LogEvent("visited_currency_shop_within_15m");
        if (numberOfTimesPlayed == 1) {
            LogEventsWhenPassingThreshold(ConversionEventSession1CurrencyMenuWatched, oldValue, newValue);
            LogEventsWhenPassingThreshold(ConversionEventSession1Or2CurrencyMenuWatched, oldValue, newValue);
        } else if (numberOfTimesPlayed == 2) {
            LogEventsWhenPassingThreshold(ConversionEventSession1Or2CurrencyMenuWatched, oldValue, newValue);
        }
        if (totalDaysSinceCleanGame <= 7)
            LogEventsWhenPassingThreshold(ConversionEventWeek1CurrencyMenuWatched, oldValue, newValue);
    }
    // A quest was handed to the player (each day's daily quests and the all-daily quest), and a
    // quest's reward was collected; neither is reported in this build.
    static void QuestAccepted(std::string_view /*questName*/) {}
    static void QuestRewardClaimed(std::string_view /*questName*/) {}
    // "quest_completed", then each of the first 24/48/72 hours events that applies.
    static void QuestCompleted(std::string_view questName, const Currencies& reward, double totalHoursSinceCleanGame) {
        const Currency first = reward.GetCurrency(0);
        const auto log = [&](std::string_view eventName) {
            Record(eventName, {{"quest", std::string(questName)},
                               {"currency_type", first.Name()},
                               {"currency_amount", first.Value().ToString()}});
        };
        log("quest_completed");
        if (totalHoursSinceCleanGame <= 24) log("quest_completed_first24h");
        if (totalHoursSinceCleanGame <= 48) log("quest_completed_first48h");
        if (totalHoursSinceCleanGame <= 72) log("quest_completed_first72h");
    }
    // "island_opened" with the island's name ("Island01").
    static void IslandOpened(std::string_view island) { LogEvent("island_opened", "island_name", island); }
    // "airship_sent" with the names of the islands the airship left and flies to ("Island01").
    static void AirshipSent(std::string_view origin, std::string_view destination) {
        Record("airship_sent", {{"from_island", std::string(origin)}, {"to_island", std::string(destination)}});
    }
    // "island_purchased"; for the second and third island one more event by the whole hours played.
    static void IslandPurchased(std::string_view islandName, const Currency& cost, std::int32_t islandsUnlocked,
                                double hoursPlayed) {
        Record("island_purchased", {{"island_name", std::string(islandName)},
                                    {"currency_type", cost.Name()},
                                    {"currency_amount", cost.Value().ToString()}});
        if (islandsUnlocked != 2 && islandsUnlocked != 3) return;
        const std::string prefix = "island_" + std::to_string(islandsUnlocked) + "_purchased_after_";
        if (hoursPlayed == 0)
            LogEvent(prefix + "0_hours");
        else if (hoursPlayed == 1)
            LogEvent(prefix + "1_hour");
        else if (hoursPlayed == 2 || hoursPlayed == 3)
            LogEvent(prefix + std::to_string(static_cast<int>(hoursPlayed)) + "_hours");
        else
            LogEvent(prefix + "4_plus_hours");
    }

    // Reports that go nowhere in this build (no analytics service behind them); their arguments are
    // the contract for a sink plugged in later.
    static void SessionStats(std::int64_t /*sessionCount*/, std::int64_t /*level*/, std::int64_t /*goldBalance*/,
                             std::int64_t /*buildingCount*/, std::int64_t /*expansionsBought*/) {}
    static void SessionLength(std::int64_t /*sessionLengthInMinutes*/, std::int32_t /*totalHoursSinceCleanGame*/) {}
    static void LevelUp(std::int32_t /*level*/) {}
    static void LevelStats(std::int32_t /*level*/, std::int32_t /*population*/, std::int32_t /*happiness*/,
                           std::int32_t /*jobs*/, std::int64_t /*minutesPlayed*/) {}
    static void EarnVirtualCurrency(std::string_view /*currencyName*/, std::string_view /*itemName*/,
                                    std::int64_t /*amount*/, std::int64_t /*currentTotal*/) {}
    static void SpendVirtualCurrency(std::string_view /*currencyName*/, std::string_view /*itemName*/,
                                     std::int64_t /*amount*/) {}
    static void CurrencyConversionStarted(std::string_view /*fromCurrency*/, std::int64_t /*fromAmount*/,
                                          std::string_view /*toCurrency*/, std::int64_t /*toAmount*/) {}
    static void SpeedupWithGold(std::int32_t /*numberOfTimesPlayed*/) {}
    static void WheelOfFortuneSpent(std::string_view /*currency*/, std::int64_t /*amount*/) {}
    static void WheelOfFortuneEarned(std::string_view /*currency*/, std::int64_t /*amount*/) {}
    static void RoadsChanged(std::int64_t /*added*/, std::int64_t /*removed*/, std::int64_t /*total*/) {}
    static void VideoWatched(std::int32_t /*oldValue*/, std::int32_t /*numberOfVideosWatched*/,
                             VideoSource /*source*/) {}
    static void VideoClicked(std::int32_t /*oldValue*/, std::int32_t /*numberOfVideosClicked*/,
                             VideoSource /*source*/) {}
    static void BuildingPurchased(std::string_view /*buildingName*/, std::string_view /*buildingType*/,
                                  std::string_view /*surfaceType*/, const Currencies& /*cost*/) {}
    static void BuildingUpgradeStarted(std::string_view /*buildingName*/, std::int64_t /*level*/,
                                       const Currencies& /*cost*/) {}
    static void WoodenTreasureChestOpen(std::string_view /*chestTypeName*/, bool /*withVideo*/) {}
    static void TreasureChestPurchasedWithKeys(std::string_view /*chestTypeName*/,
                                               std::string_view /*costCurrencyName*/, std::int64_t /*costAmount*/) {}
    static void TreasureChestPurchasedWithoutKeys(std::string_view /*chestTypeName*/) {}
    static void IAPViewed(std::string_view /*iapIdentifier*/) {}

    // ---- The in-memory record
    // The events that reached the sink, oldest first.
    static const std::deque<RecordedEvent>& RecordedEvents() { return Events(); }
    static void ClearRecordedEvents() { Events().clear(); }

private:
    // name + "_first24h", "_first48h" and "_first72h" for at most 24 whole hours, the last two for
    // 25 to 48, the last one for 49 to 72.
    static void LogHourBuckets(const std::string& name, std::int32_t hours) {
        if (hours <= 24) LogEvent(name + "_first24h");
        if (hours <= 48) LogEvent(name + "_first48h");
        if (hours <= 72) LogEvent(name + "_first72h");
    }

    static std::deque<RecordedEvent>& Events() {
        static std::deque<RecordedEvent> events;
        return events;
    }
    static void Record(std::string_view eventName, std::vector<Parameter> parameters) {
        std::deque<RecordedEvent>& events = Events();
        if (events.size() >= MaxRecordedEvents) events.pop_front();
        events.push_back(RecordedEvent{std::string(eventName), std::move(parameters)});
    }
};

}  // namespace kor
