// Activities of GameStats that other features report directly, and the game-state handlers that
// only report (level-ups and played minutes).
#include <string>

#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "economy/statistics/StatisticsArithmetic.h"
#include "analytics/Analytics.h"

namespace kor {

// Tests the count before the setter raises it, because afterwards it would no longer be 0 and the
// first purchase would go unreported. A delta of 2 on a count of 0 sends one first-expansion
// report, and a later call on a count of 2 sends none. A delta of 0 or less never triggers it.
void GameStats::AddNumberOfExpansionsPurchased(std::int32_t delta) {
    if (delta > 0 && NumberOfExpansionsPurchased() == 0) Analytics::FirstExpansionBought(NumberOfTimesPlayed());
    SetNumberOfExpansionsPurchased(AddInt(NumberOfExpansionsPurchased(), delta));
}

void GameStats::AddNumberOfExpansionsPurchasedWithGold(std::int32_t delta) {
    // The old count has to be read before the setter overwrites it, since the report needs both
    // sides of the change. The new one is read back through the getter, so the report carries what
    // was stored.
    const std::int32_t old = NumberOfExpansionsPurchasedWithGold();
    SetNumberOfExpansionsPurchasedWithGold(AddInt(old, delta));
    // The first argument is the total of all expansions, which this method does not raise. Its
    // value therefore depends on whether the caller has already run AddNumberOfExpansionsPurchased
    // for the same purchase.
    Analytics::ExpansionBoughtWithGold(NumberOfExpansionsPurchased(), old, NumberOfExpansionsPurchasedWithGold());
}

void GameStats::AddNumberOfExpansionsPurchasedWithCash(std::int32_t delta) {
    SetNumberOfExpansionsPurchasedWithCash(AddInt(NumberOfExpansionsPurchasedWithCash(), delta));
    // Logged once per call whatever the delta is, so a delta of 3 raises the count by 3 but sends
    // a single event.
    Analytics::LogEvent("purchase_expansion_with_cash");
}

void GameStats::AddNumberOfVideosWatched(std::int32_t delta, VideoSource source) {
    const std::int32_t old = NumberOfVideosWatched();
    SetNumberOfVideosWatched(AddInt(old, delta));
    Analytics::VideoWatched(old, NumberOfVideosWatched(), source);
}

void GameStats::AddNumberOfVideosClicked(std::int32_t delta, VideoSource source) {
    const std::int32_t old = NumberOfVideosClicked();
    SetNumberOfVideosClicked(AddInt(old, delta));
    Analytics::VideoClicked(old, NumberOfVideosClicked(), source);
}

void GameStats::AddNumberOfInterstitialsWatched(std::int32_t delta) {
    const std::int32_t old = NumberOfInterstitialsWatched();
    SetNumberOfInterstitialsWatched(AddInt(old, delta));
    Analytics::LogEvent("interstitial_watched");
    // The plain event above marks each call, while this one gets the counts before and after so
    // that it can tell whether the change passed a threshold.
    Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventInterstitialWatched, old,
                                             NumberOfInterstitialsWatched());
}

void GameStats::AddNumberOfInterstitialsClicked(std::int32_t delta) {
    const std::int32_t old = NumberOfInterstitialsClicked();
    SetNumberOfInterstitialsClicked(AddInt(old, delta));
    Analytics::LogEvent("interstitial_clicked");
    Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventInterstitialClicked, old,
                                             NumberOfInterstitialsClicked());
}

// Takes only the "Cash" part of the profit. Zero or negative cash returns early, so the stored
// total cannot shrink here and no event is sent for a collection without cash.
void GameStats::AddProfitCollected(const Currencies& delta) {
    const Decimal cash = delta.GetValue("Cash");
    if (cash <= Decimal::Zero) return;
    SetCashCollected(CashCollected() + cash);
    Analytics::LogEvent("cash_profit_collected");
}

void GameStats::AddNumberOfDailyBonusStreaksCompleted(std::int32_t delta) {
    const std::int32_t old = NumberOfDailyBonusStreaksCompleted();
    SetNumberOfDailyBonusStreaksCompleted(AddInt(old, delta));
    Analytics::LogEvent("daily_bonus_streak_completed");
    Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventDailyBonusStreakCompleted, old,
                                             NumberOfDailyBonusStreaksCompleted());
}

void GameStats::AddNumberOfIAPsPurchased(std::int32_t delta) {
    const std::int32_t old = NumberOfIAPsPurchased();
    SetNumberOfIAPsPurchased(AddInt(old, delta));
    const std::int32_t now = NumberOfIAPsPurchased();
    // The play count picks which conversion event is checked, so a purchase in the third session
    // is measured against the session 3 event only. From the fourth on, the purchase is still
    // counted but no conversion event is sent.
    switch (NumberOfTimesPlayed()) {
        case 1: Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventSession1IAPPurchased, old, now); break;
        case 2: Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventSession2IAPPurchased, old, now); break;
        case 3: Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventSession3IAPPurchased, old, now); break;
        default: break;
    }
}

void GameStats::CurrencyMenuWatched(std::int32_t delta) {
    const std::int32_t old = NumberOfCurrencyMenuWatched();
    SetNumberOfCurrencyMenuWatched(AddInt(old, delta));
    Analytics::CurrencyMenuWatched(TotalMinutesSinceCleanGame(), TotalDaysSinceCleanGame(), NumberOfTimesPlayed(), old,
                                   NumberOfCurrencyMenuWatched());
}

void GameStats::AddBuildingPurchased(const BuildingProperties& buildingProperties, const Currencies& spent) {
    // A cash building completed with gold is no gold building.
    if (spent.GetValue("Gold") > Decimal::Zero && buildingProperties.BaseConstructionCost().Name() == "Gold")
        SetGlobalBuildingsBuiltWithGold(AddInt(GlobalBuildingsBuiltWithGold(), 1));
    // Sent for each purchase, whether or not the gold counter above moved.
    Analytics::BuildingPurchased(buildingProperties.BaseKey(), buildingProperties.Type(),
                                 ToString(buildingProperties.SurfaceType()), spent);
}

void GameStats::AddBuildingUpgradeStarted(const BuildingProperties& buildingProperties, std::int32_t level,
                                          const Currencies& spent) {
    Analytics::BuildingUpgradeStarted(buildingProperties.BaseKey(), level, spent);
}

// Each call counts exactly one chest. The event carries no count, so it does not depend on being
// sent before the counter changes.
void GameStats::AddWoodenTreasureChestOpened(bool watchedVideo) {
    Analytics::WoodenTreasureChestOpen("Wooden", watchedVideo);
    SetNumberOfWoodenChestsOpened(AddInt(NumberOfWoodenChestsOpened(), 1));
}

// Counts one opened chest, adds the keys paid to the total for that chest type, then reports the
// purchase. A Platinum chest costing 3 "GoldKey" adds 1 to the platinum chests and 3 to the gold
// keys spent on them, and is reported with "GoldKey" and 3.
void GameStats::AddTreasureChestPurchased(TreasureChestType type, const Currencies& cost) {
    std::string keyCurrency;
    // Gold keys take precedence: if a cost holds both kinds, only the gold amount is counted and
    // reported.
    if (cost.ContainsPositive("GoldKey"))
        keyCurrency = "GoldKey";
    else if (cost.ContainsPositive("SilverKey"))
        keyCurrency = "SilverKey";
    // An empty name means that no key was paid. The amount is then zero, so the chest below is
    // still counted while its key total stays the same.
    const Decimal amount = keyCurrency.empty() ? Decimal::Zero : cost.GetValue(keyCurrency);

    switch (type) {
        case TreasureChestType::Silver:
            SetNumberOfSilverChestsOpened(AddInt(NumberOfSilverChestsOpened(), 1));
            SetNumberOfSilverKeysSpentOnSilverChests(NumberOfSilverKeysSpentOnSilverChests() + amount);
            break;
        case TreasureChestType::Gold:
            SetNumberOfGoldChestsOpened(AddInt(NumberOfGoldChestsOpened(), 1));
            SetNumberOfGoldKeysSpentOnGoldChests(NumberOfGoldKeysSpentOnGoldChests() + amount);
            break;
        case TreasureChestType::Platinum:
            SetNumberOfPlatinumChestsOpened(AddInt(NumberOfPlatinumChestsOpened(), 1));
            SetNumberOfGoldKeysSpentOnPlatinumChests(NumberOfGoldKeysSpentOnPlatinumChests() + amount);
            break;
        // Other chest types change no counter here, yet the report after the switch is still sent
        // for them.
        default: break;
    }

    if (!keyCurrency.empty())
        Analytics::TreasureChestPurchasedWithKeys(ToString(type), keyCurrency, statistics::ToInt64(amount));
    else
        Analytics::TreasureChestPurchasedWithoutKeys(ToString(type));
}

void GameStats::QuestCompleted(std::string_view questName, const Currencies& reward) {
    Analytics::QuestCompleted(questName, reward, static_cast<double>(TotalHoursSinceCleanGame()));
}

void GameStats::IslandPurchased(std::string_view islandName, const Currency& spent) {
    // The island count is passed as it stands at the time of the call, so it includes the new
    // island only if the caller has already recorded it.
    Analytics::IslandPurchased(islandName, spent, NumberOfIslandsUnlocked(),
                               static_cast<double>(TotalHoursSinceCleanGame()));
}

void GameStats::IAPViewed(std::string_view iapIdentifier) { Analytics::IAPViewed(iapIdentifier); }

void GameStats::OnLevelUp(std::int32_t oldLevel, std::int32_t newLevel) {
    Analytics::LevelUp(newLevel);
    Analytics::LevelStats(newLevel, _gameState->GlobalPopulation(), _gameState->GlobalHappiness(),
                          _gameState->GlobalJobs(), _gameState->TotalMinutesPlayed());
    // Level conversions are checked only in the first two sessions, while the two reports above go
    // out at each level-up. Both levels are passed because a jump, say from 4 to 7, can pass a
    // threshold in between.
    if (NumberOfTimesPlayed() == 1)
        Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventSession1Level, oldLevel, newLevel);
    else if (NumberOfTimesPlayed() == 2)
        Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventSession2Level, oldLevel, newLevel);
}

void GameStats::OnMinutePlayed(std::int64_t oldMinutesPlayed, std::int64_t newMinutesPlayed) {
    // Zero stands for "no mark left", so the session lengths must be positive for the test after
    // the loop to work.
    std::int64_t mark = 0;
    for (std::int64_t minutes : Analytics::SessionLengthsInMinutes) {
        // The strict comparison keeps a mark from being reported twice. With a mark at 5, going
        // from 4 to 5 minutes reports it, and going from 5 to 6 skips it. Stopping at the first
        // match relies on ascending order to find the nearest mark, and gives at most one report
        // per call.
        if (minutes > oldMinutesPlayed) {
            mark = minutes;
            break;
        }
    }
    if (mark != 0 && newMinutesPlayed >= mark) Analytics::SessionLength(mark, TotalHoursSinceCleanGame());
    if (NumberOfTimesPlayed() == 1)
        Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventSession1SessionLength, oldMinutesPlayed,
                                                 newMinutesPlayed);
    else if (NumberOfTimesPlayed() == 2)
        Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventSession2SessionLength, oldMinutesPlayed,
                                                 newMinutesPlayed);
}

}  // namespace kor
