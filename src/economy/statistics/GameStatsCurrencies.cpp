// Earned and spent currencies of GameStats: the reports per entry, the totals per currency and the
// counters per reason.
#include <string>

#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "economy/statistics/StatisticsArithmetic.h"
#include "foundation/application/Log.h"
#include "analytics/Analytics.h"

namespace kor {

namespace {

// An entry's name is compared with these constants for an exact match. An entry with a name
// outside this list still goes to the analytics reports but moves none of the totals or reason
// counters that test for a name.
constexpr std::string_view Cash = "Cash";
constexpr std::string_view Gold = "Gold";
constexpr std::string_view SilverKey = "SilverKey";
constexpr std::string_view GoldKey = "GoldKey";
constexpr std::string_view Token = "Token";

// Turns a reason into the item name for analytics by using its numeric value as the index, so a
// table has to stand in the order of the enum's values. N comes from the array itself, which keeps
// the bound in step with the table. It must be at least 1, because the fallback reads items[0].
template <class Reason, std::size_t N>
std::string_view ItemName(const std::array<std::string_view, N>& items, Reason reason, const char* error) {
    // The signed 64-bit index lets one range test catch both ends: a reason of -1 fails index >= 0
    // and a reason of N fails the upper bound, and both end at items[0] after the error is logged.
    const auto index = static_cast<std::int64_t>(reason);
    if (index >= 0 && index < static_cast<std::int64_t>(N)) return items[static_cast<std::size_t>(index)];
    Log::Error(error);
    return items[0];
}

void LogNotTracked(std::string_view enumName, const std::string& reasonName) {
    Log::Warning(std::string(enumName) + " '" + reasonName + "' is not being tracked");
}

}  // namespace

// Works in three passes: the analytics reports, the key totals, then the counter of the reason.
// The range check comes only before the third, so an untracked reason is still reported and still
// raises the totals.
void GameStats::OnCurrenciesEarned(const Currencies& currencies, CurrenciesEarnedReason earnedReason) {
    // Taken once before the loop, so all entries of one call are reported against the same
    // balance.
    const Currencies balance = _gameState->Balance();
    for (const Currencies::Entry& entry : currencies) {
        const std::string_view item = ItemName(Analytics::EarnItems, earnedReason,
                                               "Unknown CurrenciesEarnedReason. Will send 'Unknown' to firebase!");
        Analytics::EarnVirtualCurrency(entry.Name, item, statistics::ToInt64(entry.Value),
                                       statistics::ToInt64(balance.GetValue(entry.Name)));
    }
    for (const Currencies::Entry& entry : currencies) {
        // Only the two key currencies have an earned total here. Cash, Gold and Token pass through
        // this loop without effect, and Gold is counted only under particular reasons below.
        if (entry.Name == SilverKey) SetSilverKeysEarned(AddInt(SilverKeysEarned(), entry.Value));
        if (entry.Name == GoldKey) SetGoldKeysEarned(AddInt(GoldKeysEarned(), entry.Value));
    }

    const auto reason = static_cast<std::int32_t>(earnedReason);
    // Reasons 1 to 19 pass. Reason 0 gets its item name above without an error, as index 0 is
    // valid there, but is logged here as not tracked, just as 20 would be.
    if (reason < 1 || reason > 19) {
        LogNotTracked("CurrenciesEarnedReason", ToString(earnedReason));
        return;
    }
    // A reason inside the range but without a case of its own ends in default without a warning:
    // it is known, it just has no counter.
    switch (earnedReason) {
        case CurrenciesEarnedReason::CurrencyConversion: AddCurrenciesEarnedCurrencyConversion(currencies); break;
        case CurrenciesEarnedReason::WalkerBalloon: AddCurrenciesEarnedWalkerBalloon(currencies); break;
        case CurrenciesEarnedReason::BuildingUpgrade: AddCurrenciesEarnedBuildingUpgrade(currencies); break;
        // Collected profit is counted once, by AddProfitCollected, which the building calls with it.
        case CurrenciesEarnedReason::BuildingCollect: break;
        case CurrenciesEarnedReason::ExpansionChest: AddCurrenciesEarnedExpansionChest(currencies); break;
        case CurrenciesEarnedReason::WheelOfFortune: AddCurrenciesEarnedWheelOfFortune(currencies); break;
        case CurrenciesEarnedReason::FriendIslandVisiting: AddCurrenciesEarnedFriendIslandVisiting(currencies); break;
        case CurrenciesEarnedReason::IAP:
            // Counts purchases, not gold: a package with 500 Gold raises the number by 1, and one
            // without Gold leaves it alone.
            if (currencies.Contains(Gold)) SetNumberOfGoldPackagesBought(AddInt(NumberOfGoldPackagesBought(), 1));
            break;
        default: break;
    }
}

// Follows the same order as OnCurrenciesEarned: reports first, then totals, then the counter of
// the reason. A reason outside the range therefore still counts in the totals.
void GameStats::OnCurrenciesSpent(const Currencies& currencies, CurrenciesSpentReason spentReason) {
    for (const Currencies::Entry& entry : currencies) {
        const std::string_view item = ItemName(Analytics::SpendItems, spentReason,
                                               "Unknown CurrenciesSpentReason. Will send 'Unknown' to firebase!");
        Analytics::SpendVirtualCurrency(entry.Name, item, statistics::ToInt64(entry.Value));
    }
    for (const Currencies::Entry& entry : currencies) {
        // Cash and Token values are added directly, the key totals go through AddInt, and Gold
        // goes through AddGoldSpent because its total also drives the threshold events.
        if (entry.Name == Cash) SetCashSpent(CashSpent() + entry.Value);
        if (entry.Name == Gold) AddGoldSpent(entry.Value);
        if (entry.Name == SilverKey) SetSilverKeysSpent(AddInt(SilverKeysSpent(), entry.Value));
        if (entry.Name == GoldKey) SetGoldKeysSpent(AddInt(GoldKeysSpent(), entry.Value));
        if (entry.Name == Token) SetTokensSpent(TokensSpent() + entry.Value);
    }

    const auto reason = static_cast<std::int32_t>(spentReason);
    // The bounds are those of the spent reasons, 1 to 24, and differ from the earned ones. A
    // reason added beyond 24 would stop here before reaching its case.
    if (reason < 1 || reason > 24) {
        LogNotTracked("CurrenciesSpentReason", ToString(spentReason));
        return;
    }
    switch (spentReason) {
        // The four speedup reasons count the same gold twice on purpose of detail: 30 Gold raises
        // the counter of this kind by 30 and the common speedup counter by 30. The counters per
        // kind are parts of the common one and must not be added to it.
        case CurrenciesSpentReason::SpeedupUpgrade:
            AddGold(GoldSpentUpgradeSpeedupsKey, currencies);
            AddCurrenciesSpentSpeedup(currencies);
            break;
        case CurrenciesSpentReason::SpeedupBuild:
            AddGold(GoldSpentBuildSpeedupsKey, currencies);
            AddCurrenciesSpentSpeedup(currencies);
            break;
        case CurrenciesSpentReason::SpeedupAirship:
            AddGold(GoldSpentAirshipSpeedupsKey, currencies);
            AddCurrenciesSpentSpeedup(currencies);
            break;
        case CurrenciesSpentReason::SpeedupDemolish:
            AddGold(GoldSpentDemolishSpeedupsKey, currencies);
            AddCurrenciesSpentSpeedup(currencies);
            break;
        case CurrenciesSpentReason::GoldBuilding: AddCurrenciesSpentGoldBuildings(currencies); break;
        // An instant purchase belongs to two breakdowns: 40 Gold raises the gold building counter
        // and the immediate build counter by 40 each, while GoldSpent above has grown by 40 only
        // once.
        case CurrenciesSpentReason::GoldBuildingInstant:
            AddCurrenciesSpentGoldBuildings(currencies);
            AddCurrenciesSpentBuildingConstructionInstant(currencies);
            break;
        // Despite the name of the reason, the called method counts only Gold entries. Cash paid
        // for the building shows up in CashSpent alone.
        case CurrenciesSpentReason::CashBuilding: AddCurrenciesSpentCashBuildings(currencies); break;
        case CurrenciesSpentReason::CashBuildingInstant:
            AddCurrenciesSpentCashBuildings(currencies);
            AddCurrenciesSpentBuildingConstructionInstant(currencies);
            break;
        case CurrenciesSpentReason::Expansion: AddGold(GoldSpentExpansionsKey, currencies); break;
        case CurrenciesSpentReason::CashExchange: AddGold(GoldSpentCashExchangeKey, currencies); break;
        case CurrenciesSpentReason::CraneHire: AddGold(GoldSpentCraneHireKey, currencies); break;
        case CurrenciesSpentReason::BuildingUpgradeInstant: AddGold(GoldSpentOnImmediateUpgradesKey, currencies); break;
        case CurrenciesSpentReason::CurrencyConversion: AddCurrenciesSpentCurrencyConversion(currencies); break;
        case CurrenciesSpentReason::WheelOfFortune: AddCurrenciesSpentWheelOfFortune(currencies); break;
        default: break;
    }
}

void GameStats::AddCurrencyConversion(const Currencies& fromCurrencies, const Currencies& toCurrencies) {
    // The price is counted by its spend and the yield by its collection (both with the reason
    // CurrencyConversion); counting them here as well would count every conversion twice.
    const Currency from = fromCurrencies.GetCurrency(0);
    const Currency to = toCurrencies.GetCurrency(0);
    // Only the first currency of each side is reported; further entries in either list do not
    // reach this event.
    Analytics::CurrencyConversionStarted(from.Name(), statistics::ToInt64(from.Value()), to.Name(),
                                         statistics::ToInt64(to.Value()));
}

// ---- Earnings by reason

void GameStats::AddCurrenciesEarnedCurrencyConversion(const Currencies& currencies) {
    // Counts the yield of a conversion, while AddCurrenciesSpentCurrencyConversion counts its
    // price. Cash or Token received this way has no counter here.
    for (const Currencies::Entry& entry : currencies) {
        if (entry.Name == SilverKey)
            SetSilverKeysEarnedFromCurrencyConversion(SilverKeysEarnedFromCurrencyConversion() + entry.Value);
        if (entry.Name == GoldKey)
            SetGoldKeysEarnedFromCurrencyConversion(GoldKeysEarnedFromCurrencyConversion() + entry.Value);
        if (entry.Name == Gold) SetGoldEarnedFromCurrencyConversion(GoldEarnedFromCurrencyConversion() + entry.Value);
    }
}

void GameStats::AddCurrenciesEarnedWalkerBalloon(const Currencies& currencies) {
    // Silver keys are the only balloon reward with a counter of their own; other rewards leave
    // this method without effect.
    for (const Currencies::Entry& entry : currencies)
        if (entry.Name == SilverKey)
            SetSilverKeysEarnedFromWalkerBalloon(AddInt(SilverKeysEarnedFromWalkerBalloon(), entry.Value));
}

void GameStats::AddCurrenciesEarnedBuildingUpgrade(const Currencies& currencies) {
    for (const Currencies::Entry& entry : currencies) {
        if (entry.Name == SilverKey) SetSilverKeysEarnedFromUpgrades(AddInt(SilverKeysEarnedFromUpgrades(), entry.Value));
        if (entry.Name == GoldKey) SetGoldKeysEarnedFromUpgrades(AddInt(GoldKeysEarnedFromUpgrades(), entry.Value));
    }
}

void GameStats::AddCurrenciesEarnedExpansionChest(const Currencies& currencies) {
    for (const Currencies::Entry& entry : currencies) {
        if (entry.Name == SilverKey)
            SetSilverKeysEarnedFromExpansionChest(AddInt(SilverKeysEarnedFromExpansionChest(), entry.Value));
        if (entry.Name == GoldKey)
            SetGoldKeysEarnedFromExpansionChest(AddInt(GoldKeysEarnedFromExpansionChest(), entry.Value));
        if (entry.Name == Token) SetTokensEarnedFromExpansionChest(TokensEarnedFromExpansionChest() + entry.Value);
        Analytics::WheelOfFortuneEarned(entry.Name, statistics::ToInt64(entry.Value));
    }
}

void GameStats::AddCurrenciesEarnedWheelOfFortune(const Currencies& currencies) {
    for (const Currencies::Entry& entry : currencies) {
        // The counters cover Gold and GoldKey only, but the report below them goes out for every
        // entry, whatever its currency.
        if (entry.Name == Gold) SetGoldEarnedWheelOfFortune(GoldEarnedWheelOfFortune() + entry.Value);
        if (entry.Name == GoldKey) SetGoldKeysEarnedWheelOfFortune(GoldKeysEarnedWheelOfFortune() + entry.Value);
        Analytics::WheelOfFortuneEarned(entry.Name, statistics::ToInt64(entry.Value));
    }
}

void GameStats::AddCurrenciesEarnedFriendIslandVisiting(const Currencies& currencies) {
    // One number for all currencies together: 100 Cash and 2 Gold raise it by 102. The sum is
    // built locally and stored once, so an empty list writes the old value back.
    Decimal total = CurrenciesEarnedFriendIslandVisiting();
    for (const Currencies::Entry& entry : currencies) total += entry.Value;
    SetCurrenciesEarnedFriendIslandVisiting(total);
}

// ---- Spendings by reason

void GameStats::AddGold(std::string_view key, const Currencies& currencies) {
    // The key selects the stored counter, which is read again for each Gold entry, so two entries
    // of 10 and 5 add 15. Without a Gold entry nothing is written.
    for (const Currencies::Entry& entry : currencies)
        if (entry.Name == Gold) SetInt(key, AddInt(GetInt(key), entry.Value));
}

void GameStats::AddCurrenciesSpentSpeedup(const Currencies& currencies) {
    for (const Currencies::Entry& entry : currencies) {
        // Only gold reaches the counter and the gold speedup report. The count of executed
        // speedups stands after the loop, so one call is one speedup, even when it holds no Gold
        // or several entries.
        if (entry.Name != Gold) continue;
        SetGoldSpentSpeedups(AddInt(GoldSpentSpeedups(), entry.Value));
        Analytics::SpeedupWithGold(NumberOfTimesPlayed());
    }
    AddSpeedupExecuted();
}

void GameStats::AddSpeedupExecuted() {
    // The old count is read before the write because the threshold check needs both sides of the
    // step, for example 4 and 5.
    const std::int32_t old = SpeedupsExecuted();
    SetSpeedupsExecuted(AddInt(old, 1));
    Analytics::LogEvent("speedup");
    Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventSpeedup, old, SpeedupsExecuted());
    // Fired last, so a listener that reads SpeedupsExecuted already finds the new count.
    FireSpeedupExecutedEvent();
}

void GameStats::AddCurrenciesSpentGoldBuildings(const Currencies& currencies) {
    for (const Currencies::Entry& entry : currencies) {
        // Other currencies are skipped before the report as well, so a call without Gold records
        // no purchase event.
        if (entry.Name != Gold) continue;
        SetGoldSpentGoldBuildings(AddInt(GoldSpentGoldBuildings(), entry.Value));
        Analytics::GoldBuildingPurchased(NumberOfTimesPlayed(), TotalHoursSinceCleanGame());
    }
}

void GameStats::AddCurrenciesSpentCashBuildings(const Currencies& currencies) {
    for (const Currencies::Entry& entry : currencies) {
        if (entry.Name != Gold) continue;
        // Read inside the loop so that the steps join up: starting at 100, Gold entries of 20 and
        // 30 check 100 to 120 and then 120 to 150, and no stretch is checked twice.
        const std::int32_t old = GoldSpentCashBuildings();
        SetGoldSpentCashBuildings(AddInt(old, entry.Value));
        Analytics::SupplementBuildingPurchased(TotalHoursSinceCleanGame());
        Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventSupplementalBuildingPurchased, old,
                                                 GoldSpentCashBuildings());
    }
}

void GameStats::AddCurrenciesSpentBuildingConstructionInstant(const Currencies& currencies) {
    // Called after the gold or cash building method with the same currencies, so its counter
    // overlaps with theirs.
    for (const Currencies::Entry& entry : currencies) {
        if (entry.Name != Gold) continue;
        SetGoldSpentImmediateBuild(AddInt(GoldSpentImmediateBuild(), entry.Value));
        Analytics::BuildingImmediateBuild();
    }
}

void GameStats::AddCurrenciesSpentCurrencyConversion(const Currencies& currencies) {
    for (const Currencies::Entry& entry : currencies) {
        // Cash and both kinds of keys are counted as the price of a conversion. Other currencies
        // appear only in the totals of OnCurrenciesSpent.
        if (entry.Name == Cash) SetCashSpentOnCurrencyConversion(CashSpentOnCurrencyConversion() + entry.Value);
        if (entry.Name == SilverKey)
            SetSilverKeysSpentOnCurrencyConversion(SilverKeysSpentOnCurrencyConversion() + entry.Value);
        if (entry.Name == GoldKey)
            SetGoldKeysSpentOnCurrencyConversion(GoldKeysSpentOnCurrencyConversion() + entry.Value);
    }
}

void GameStats::AddCurrenciesSpentWheelOfFortune(const Currencies& currencies) {
    for (const Currencies::Entry& entry : currencies) {
        if (entry.Name == Gold) SetGoldSpentWheelOfFortune(GoldSpentWheelOfFortune() + entry.Value);
        if (entry.Name == Token) SetTokensSpentWheelOfFortune(TokensSpentWheelOfFortune() + entry.Value);
        Analytics::WheelOfFortuneSpent(entry.Name, statistics::ToInt64(entry.Value));
    }
}

void GameStats::AddGoldSpent(const Decimal& spent) {
    // The total is 64 bits wide, while the amount of one entry first passes through ToInt32. The
    // old total must be read before the store, as the checks below compare it with the new one: 20
    // Gold on top of 90 gives the pair 90 and 110.
    const std::int64_t old = GoldSpent();
    SetGoldSpent(statistics::Add(old, static_cast<std::int64_t>(statistics::ToInt32(spent))));
    const std::int64_t now = GoldSpent();
    // The first two play counts have their own conversion events. From the third on only the
    // general check below runs, which also runs in the first two.
    if (NumberOfTimesPlayed() == 2)
        Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventSession2SpendGold, old, now);
    else if (NumberOfTimesPlayed() == 1)
        Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventSession1SpendGold, old, now);
    Analytics::LogEventsWhenPassingThreshold(Analytics::ConversionEventSpendGold, old, now);
}

}  // namespace kor
