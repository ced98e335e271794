// The static analytics facade: one operation per game event, called with plain values so that the
// game's code stays free of any analytics service. In this build no event leaves the device: the
// events that reach the sink (LogEvent) are recorded in memory, in order (the latest
// MaxRecordedEvents), where tests and diagnostics read them, and nothing is sent.
//
// Header-only: every library from the device up reports through it. Main thread only. The messaging
// service the facade would also send to (FirebaseManager) never is available in this build, so the
// reports only it takes reach nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "currency/Currencies.h"
#include "currency/Currency.h"
#include "analytics/VideoSource.h"
#include "analytics/WarehouseSource.h"
#include "foundation/application/Log.h"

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

    // ---- Vocabulary: threshold tables, reported session numbers, item and source names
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
    // Names of the warehouse sources and the video sources, by the source's value.
    static constexpr std::array<std::string_view, 8> WarehouseSourceItems{
        "unknown", "one_point_five", "chest", "keydeal", "landmark_shop", "one_time_offer", "gift", "cheat_menu"};
    static constexpr std::array<std::string_view, 8> VideoSourceItems{
        "unknown",  "cheat_menu",        "interstitial",         "currency_conversion_speedup",
        "free_keys", "open_wooden_chest", "double_wooden_chest_reward", "double_daily_reward"};

    // Nothing when the values are equal; otherwise, in table order, every event whose threshold t
    // satisfies oldValue < t <= newValue (a counter going down passes none).
    static void LogEventsWhenPassingThreshold(ThresholdTable table, std::int64_t oldValue, std::int64_t newValue) {
        if (oldValue == newValue) return;
        for (const ThresholdEvent& entry : table)
            if (oldValue < entry.Threshold && entry.Threshold <= newValue) LogEvent(entry.EventName);
    }

    // The name of a warehouse source or a video source; a source without a name logs an error and
    // is named "unknown".
    static std::string_view GetWarehouseSourceString(WarehouseSource source) {
        const auto index = static_cast<std::size_t>(source);
        if (index < WarehouseSourceItems.size()) return WarehouseSourceItems[index];
        Log::Error("Can't find WarehouseSource string for WarehouseSource '" +
                   std::to_string(static_cast<std::int32_t>(source)) + "'");
        return WarehouseSourceItems[0];
    }
    static std::string_view GetVideoSourceString(VideoSource source) {
        const auto index = static_cast<std::size_t>(source);
        if (index < VideoSourceItems.size()) return VideoSourceItems[index];
        Log::Error("Can't find VideoSource string for VideoSource '" + std::to_string(static_cast<std::int32_t>(source)) +
                   "'");
        return VideoSourceItems[0];
    }
    // Nothing to check: no analytics service stands behind the facade in this build.
    static void ValidateFirebaseAnalyticsState(std::string_view /*eventName*/) {}

    // ---- The sink, with a Currency or the first currency of a Currencies
    static void LogEvent(std::string_view eventName, std::string_view firstName, std::string_view firstValue,
                         std::string_view secondName, std::string_view secondValue) {
        Record(eventName, {{std::string(firstName), std::string(firstValue)},
                           {std::string(secondName), std::string(secondValue)}});
    }
    static void LogEvent(std::string_view eventName, std::string_view firstName, std::int64_t firstValue,
                         std::string_view secondName, std::int64_t secondValue) {
        LogEvent(eventName, firstName, std::to_string(firstValue), secondName, std::to_string(secondValue));
    }
    static void LogEvent(std::string_view eventName, const Currency& currency) {
        Record(eventName, CurrencyParameters(currency));
    }
    static void LogEvent(std::string_view eventName, const Currencies& currencies) {
        LogEvent(eventName, currencies.GetCurrency(0));
    }

    // ---- Session, engagement and progress
    // "bw_engagement" with the milliseconds engaged.
    static void Engagement(std::int64_t milliseconds) { LogEvent("bw_engagement", "milliseconds", milliseconds); }
    // "days_played_streak" with the streak after it grew.
    static void DaysPlayedStreak(std::int64_t streak) { LogEvent("days_played_streak", "streak", streak); }
    // "population_reached" with the island-wide population.
    static void PopulationReached(std::int64_t count) { LogEvent("population_reached", "count", count); }
    // "employees_reached" with the island-wide employees.
    static void EmployeesReached(std::int64_t count) { LogEvent("employees_reached", "count", count); }
    // "start_balance_group", when a new game draws its start-balance A/B group.
    static void StartBalanceGroupSet(std::string_view abGroup) { LogEvent("start_balance_group", "abgroup", abGroup); }

    // ---- Tutorials and quests (a tutorial by its type's name, "Start")
    static void TutorialStarted(std::string_view type) { LogEvent("tutorial_started", "type", type); }
    static void TutorialStepReached(std::string_view type, std::int32_t tutorialStep) {
        LogEvent("tutorial_step_reached", "type", type, "step", std::to_string(tutorialStep));
    }
    static void TutorialFinished(std::string_view type) { LogEvent("tutorial_finished", "type", type); }
    static void TutorialStopped(std::string_view type) { LogEvent("tutorial_quit", "type", type); }
    static void ExpansionWarehouseTutorialGroupSet(std::string_view abGroup) {
        LogEvent("expansion_warehouse_tutorial_group", "abgroup", abGroup);
    }
    static void EligibleForExpansionWarehouseTutorial(bool eligible) {
        LogEvent("eligible_for_expansion_warehouse_tutorial", "eligible", Flag(eligible));
    }
    // "quest_completed", then each of the first 24/48/72 hours events that applies.
    static void QuestCompleted(std::string_view questName, const Currencies& reward, double totalHoursSinceCleanGame) {
        std::vector<Parameter> parameters{{"quest", std::string(questName)}};
        for (Parameter& parameter : CurrencyParameters(reward.GetCurrency(0))) parameters.push_back(std::move(parameter));
        Record("quest_completed", parameters);
        if (totalHoursSinceCleanGame <= 24) Record("quest_completed_first24h", parameters);
        if (totalHoursSinceCleanGame <= 48) Record("quest_completed_first48h", parameters);
        if (totalHoursSinceCleanGame <= 72) Record("quest_completed_first72h", parameters);
    }

    // ---- Currencies and store
    // "visited_currency_shop_within_{5,10,15}m" by the minutes since the first start, then the
    // threshold events of the view count by session and first week.
    static void CurrencyMenuWatched(std::int32_t totalMinutesSinceCleanGame, std::int32_t totalDaysSinceCleanGame,
                                    std::int32_t numberOfTimesPlayed, std::int32_t oldValue, std::int32_t newValue) {
        if (totalMinutesSinceCleanGame <= 5) LogEvent("visited_currency_shop_within_5m");
        if (totalMinutesSinceCleanGame <= 10) LogEvent("visited_currency_shop_within_10m");
        if (totalMinutesSinceCleanGame <= 15) LogEvent("visited_currency_shop_within_15m");
        if (numberOfTimesPlayed == 1) {
            LogEventsWhenPassingThreshold(ConversionEventSession1CurrencyMenuWatched, oldValue, newValue);
            LogEventsWhenPassingThreshold(ConversionEventSession1Or2CurrencyMenuWatched, oldValue, newValue);
        } else if (numberOfTimesPlayed == 2) {
            LogEventsWhenPassingThreshold(ConversionEventSession1Or2CurrencyMenuWatched, oldValue, newValue);
        }
        if (totalDaysSinceCleanGame <= 7)
            LogEventsWhenPassingThreshold(ConversionEventWeek1CurrencyMenuWatched, oldValue, newValue);
    }
    static void ShopTabClicked(std::string_view tabName) { LogEvent("shop_tab_clicked", "tab_name", tabName); }
    static void BWPTabClicked(std::string_view tabName) { LogEvent("bwp_tab_clicked", "tab_name", tabName); }

    // ---- Buildings and walkers
    // A building's demolition completed (its configuration's base key).
    static void BuildingDemolished(std::string_view buildingName) {
        LogEvent("demolish_building", "building_name", buildingName);
    }
    static void BuildingMoved(std::string_view buildingName) { LogEvent("move_building", "building_name", buildingName); }
    static void BuildingMovedToWarehouse(std::string_view buildingName, std::int32_t level, WarehouseSource source) {
        WarehouseEvent("building_to_warehouse", buildingName, level, source);
    }
    static void BuildingMovedFromWarehouse(std::string_view buildingName, std::int32_t level, WarehouseSource source) {
        WarehouseEvent("building_from_warehouse", buildingName, level, source);
    }
    static void BuildingImmediateBuild() { LogEvent("building_immediate_build"); }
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
    static void WalkerExclamationBalloonClicked(std::string_view balloonType) {
        LogEvent("walker_balloon_clicked", "balloon_type", balloonType);
    }
    static void WalkerRewardBalloonClicked(std::string_view balloonType, const Currency& reward) {
        std::vector<Parameter> parameters{{"balloon_type", std::string(balloonType)}};
        for (Parameter& parameter : CurrencyParameters(reward)) parameters.push_back(std::move(parameter));
        Record("walker_balloon_clicked", std::move(parameters));
    }

    // ---- Islands and expansions
    // "island_purchased"; for the second and third island one more event by the whole hours played.
    static void IslandPurchased(std::string_view islandName, const Currency& cost, std::int32_t islandsUnlocked,
                                double hoursPlayed) {
        std::vector<Parameter> parameters{{"island_name", std::string(islandName)}};
        for (Parameter& parameter : CurrencyParameters(cost)) parameters.push_back(std::move(parameter));
        Record("island_purchased", std::move(parameters));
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
    // "island_opened" with the island's name ("Island01").
    static void IslandOpened(std::string_view island) { LogEvent("island_opened", "island_name", island); }
    // "airship_sent" with the names of the islands the airship left and flies to ("Island01").
    static void AirshipSent(std::string_view origin, std::string_view destination) {
        LogEvent("airship_sent", "from_island", origin, "to_island", destination);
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
    // "first_expansion_bought_in_session_1" to "_4", else "first_expansion_bought_in_session_5_plus".
    static void FirstExpansionBought(std::int32_t session) {
        if (session >= 1 && session <= 4)
            LogEvent("first_expansion_bought_in_session_" + std::to_string(session));
        else
            LogEvent("first_expansion_bought_in_session_5_plus");
    }

    // ---- Events, offers and chests
    static void KeyDealPurchased(std::string_view buildingName, const Currencies& cost) {
        std::vector<Parameter> parameters{{"building_name", std::string(buildingName)}};
        for (Parameter& parameter : CurrencyParameters(cost.GetCurrency(0))) parameters.push_back(std::move(parameter));
        Record("key_deal_purchased", std::move(parameters));
    }
    static void OneTimeOfferBuildingPurchased(std::string_view buildingName, const Currency& cost) {
        std::vector<Parameter> parameters{{"building_name", std::string(buildingName)}};
        for (Parameter& parameter : CurrencyParameters(cost)) parameters.push_back(std::move(parameter));
        Record("one_time_offer_building_purchased", std::move(parameters));
    }
    static void OneTimeOfferTreasureChestPurchased(std::string_view chestType, std::string_view cost) {
        LogEvent("one_time_offer_treasure_chest_purchased", "chest_type", chestType, "chest_cost", cost);
    }
    static void FishingQuestStarted() { LogEvent("fishing_quest_started"); }
    static void FishingQuestExpired() { LogEvent("fishing_quest_expired"); }
    static void FishingMinigameStarted() { LogEvent("fishing_minigame_started"); }
    static void FishingRewardCollected(const Currencies& reward, std::int64_t secondsSinceQuestStart) {
        std::vector<Parameter> parameters{{"seconds_since_quest_start", std::to_string(secondsSinceQuestStart)}};
        for (Parameter& parameter : CurrencyParameters(reward.GetCurrency(0))) parameters.push_back(std::move(parameter));
        Record("fishing_quest_collected", std::move(parameters));
    }

    // ---- Social and settings
    static void FriendGiftReceived(const Currencies& currencies) { LogEvent("friend_gift_received", currencies); }
    static void FriendGiftSent(const Currencies& currencies) { LogEvent("friend_gift_sent", currencies); }
    static void SocialAuthenticationChanged(bool enabled) { LogEvent("social_authentication", "enabled", Flag(enabled)); }
    static void SettingsMusicChanged(bool on) { LogEvent("settings_music_changed", "on", Flag(on)); }
    static void SettingsSFXChanged(bool on) { LogEvent("settings_sfx_changed", "on", Flag(on)); }
    static void SettingsLanguageChanged(std::string_view identifier) {
        LogEvent("settings_language_changed", "identifier", identifier);
    }

    // ---- Reports only the messaging service takes, which never is available in this build: they
    // reach nothing. Their arguments (and the event names in their comments) are the contract for a
    // service plugged in later.
    // User properties: "save_guid" (never set: false), "abgroup", "abgroup_collection",
    // "notifications", "cheater", "developer", the friend code.
    static bool TrySetSaveGuid(std::string_view /*saveGuid*/) { return false; }
    // The A/B group and the cheater value are kept as user properties here (UserProperties), so that
    // what the web service assigned is visible where a service plugged in later would read it.
    static void SetABGroup(std::string_view abGroup) { UserPropertyValues()["abgroup"] = std::string(abGroup); }
    static void SetABGroupCollection(std::string_view /*abGroup*/) {}
    static void SetNotificationsEnabled(bool /*enabled*/) {}
    static void SetCheaterFlag(std::int32_t cheaterFlag) { UserPropertyValues()["cheater"] = std::to_string(cheaterFlag); }
    static void SetCheaterDeveloperUser(std::string_view /*developerUser*/) {}
    // The player's friend code, kept beside the user properties (it has no property name of its own)
    // for a service plugged in later; each report counts, so a repeated code shows as reported again.
    static void SetFriendCode(std::string_view key) {
        FriendCodeValue() = std::string(key);
        ++FriendCodeReportCount();
    }
    // The screen the player sees now (from the screen-view stack).
    static void SetScreenView(std::string_view /*screenName*/) {}
    // "session_stats" for the session numbers of SessionStatEventSessionCounts: "session_count",
    // "level", "gold_balance", "building_count", "expansions_bought".
    static void SessionStats(std::int64_t /*sessionCount*/, std::int64_t /*level*/, std::int64_t /*goldBalance*/,
                             std::int64_t /*buildingCount*/, std::int64_t /*expansionsBought*/) {}
    // "session_length" and its first 24/48/72 hours twins.
    static void SessionLength(std::int64_t /*sessionLengthInMinutes*/, std::int32_t /*totalHoursSinceCleanGame*/) {}
    // "level_up" ("level"); "level_stats" ("level", "population", "happiness", "jobs", "minutes_played").
    static void LevelUp(std::int32_t /*level*/) {}
    static void LevelStats(std::int32_t /*level*/, std::int32_t /*population*/, std::int32_t /*happiness*/,
                           std::int32_t /*jobs*/, std::int64_t /*minutesPlayed*/) {}
    static void RoadsChanged(std::int64_t /*added*/, std::int64_t /*removed*/, std::int64_t /*total*/) {}
    // "quest_accepted", "quest_reward_claimed" ("quest").
    static void QuestAccepted(std::string_view /*questName*/) {}
    static void QuestRewardClaimed(std::string_view /*questName*/) {}
    // Currency flows, the item named by SpendItems or EarnItems.
    static void EarnVirtualCurrency(std::string_view /*currencyName*/, std::string_view /*itemName*/,
                                    std::int64_t /*amount*/, std::int64_t /*currentTotal*/) {}
    static void SpendVirtualCurrency(std::string_view /*currencyName*/, std::string_view /*itemName*/,
                                     std::int64_t /*amount*/) {}
    // "currency_conversion_started": "from_currency", "from_amount", "to_currency", "to_amount".
    static void CurrencyConversionStarted(std::string_view /*fromCurrency*/, std::int64_t /*fromAmount*/,
                                          std::string_view /*toCurrency*/, std::int64_t /*toAmount*/) {}
    // "speedup_gold".
    static void SpeedupWithGold(std::int32_t /*numberOfTimesPlayed*/) {}
    // "iap_viewed", "iap_payment_initated", "iap_payment_cancelled" (with "iap_payment_error"),
    // "iap_payment_confirmed", "iap_payment_invalid" (and the user property
    // "cheater_local_inval_iap"), each with "iap_identifier".
    static void IAPViewed(std::string_view /*iapIdentifier*/) {}
    static void IAPPaymentInitiated(std::string_view /*iapIdentifier*/) {}
    static void IAPPaymentCancelled(std::string_view /*iapIdentifier*/, std::string_view /*error*/) {}
    static void IAPPaymentConfirmed(std::string_view /*iapIdentifier*/) {}
    static void IAPPaymentInvalid(std::string_view /*iapIdentifier*/, bool /*cheaterLocalInvalidIap*/) {}
    // "purchase_building" ("building_name", "building_type", "surface_type", the cost's first
    // currency); "upgrade_building" ("building_name", "level", the cost's first currency).
    static void BuildingPurchased(std::string_view /*buildingName*/, std::string_view /*buildingType*/,
                                  std::string_view /*surfaceType*/, const Currencies& /*cost*/) {}
    static void BuildingUpgradeStarted(std::string_view /*buildingName*/, std::int64_t /*level*/,
                                       const Currencies& /*cost*/) {}
    // Chests and the wheel: "purchase_treasure_chest_with_keys" ("chest_type", "currency_type",
    // "currency_amount"), "purchase_treasure_chest_without_keys" ("chest_type"), the wooden chest's
    // opening ("chest_type", "opened_with_video"), "wheel_of_fortune_spent" and
    // "wheel_of_fortune_earned" ("currency_type", "currency_amount").
    static void TreasureChestPurchasedWithKeys(std::string_view /*chestTypeName*/,
                                               std::string_view /*costCurrencyName*/, std::int64_t /*costAmount*/) {}
    static void TreasureChestPurchasedWithoutKeys(std::string_view /*chestTypeName*/) {}
    static void WoodenTreasureChestOpen(std::string_view /*chestTypeName*/, bool /*withVideo*/) {}
    static void WheelOfFortuneSpent(std::string_view /*currency*/, std::int64_t /*amount*/) {}
    static void WheelOfFortuneEarned(std::string_view /*currency*/, std::int64_t /*amount*/) {}
    // The caller's view event ("one_time_offer_building_seen"): "offer_name", "level".
    static void LogOneTimeOfferView(std::string_view /*oneTimeOfferEvent*/, std::string_view /*offerObjectName*/,
                                    std::int32_t /*playerLevel*/) {}
    // "video_opened", "video_watched" (and ConversionEventVideoWatched), "video_clicked" (and
    // ConversionEventVideoClicked), "video_canceled", each with "video_source".
    static void VideoOpened(VideoSource /*source*/) {}
    static void VideoWatched(std::int32_t /*oldValue*/, std::int32_t /*numberOfVideosWatched*/,
                             VideoSource /*source*/) {}
    static void VideoClicked(std::int32_t /*oldValue*/, std::int32_t /*numberOfVideosClicked*/,
                             VideoSource /*source*/) {}
    static void VideoCanceled(VideoSource /*source*/) {}
    // "friendcode_changed_temp" with both codes.
    static void LogFriendcodeChanged(std::int64_t /*oldFriendcode*/, std::int64_t /*newFriendcode*/) {}

    // ---- The in-memory record
    // The events that reached the sink, oldest first.
    static const std::deque<RecordedEvent>& RecordedEvents() { return Events(); }
    static void ClearRecordedEvents() { Events().clear(); }
    // User property name -> value, as last set ("abgroup", "cheater").
    static const std::map<std::string, std::string>& UserProperties() { return UserPropertyValues(); }
    static void ClearUserProperties() { UserPropertyValues().clear(); }
    // The friend code last reported ("" before any) and how many reports came since the last clear.
    static const std::string& FriendCode() { return FriendCodeValue(); }
    static int FriendCodeReports() { return FriendCodeReportCount(); }
    static void ClearFriendCode() {
        FriendCodeValue().clear();
        FriendCodeReportCount() = 0;
    }

private:
    static std::string_view Flag(bool value) { return value ? "True" : "False"; }
    static std::vector<Parameter> CurrencyParameters(const Currency& currency) {
        return {{"currency_type", currency.Name()}, {"currency_amount", currency.Value().ToString()}};
    }
    static void WarehouseEvent(std::string_view eventName, std::string_view buildingName, std::int32_t level,
                               WarehouseSource source) {
        Record(eventName, {{"building_name", std::string(buildingName)},
                           {"level", std::to_string(level)},
                           {"warehouse_source", std::string(GetWarehouseSourceString(source))}});
    }

    // name + "_first24h", "_first48h" and "_first72h" for at most 24 whole hours, the last two for
    // 25 to 48, the last one for 49 to 72.
    static void LogHourBuckets(const std::string& name, std::int32_t hours) {
        if (hours <= 24) LogEvent(name + "_first24h");
        if (hours <= 48) LogEvent(name + "_first48h");
        if (hours <= 72) LogEvent(name + "_first72h");
    }

    static std::map<std::string, std::string>& UserPropertyValues() {
        static std::map<std::string, std::string> values;
        return values;
    }
    static std::string& FriendCodeValue() {
        static std::string code;
        return code;
    }
    static int& FriendCodeReportCount() {
        static int count = 0;
        return count;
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
