// The player's persisted state: level and experience, the earned and the gifted part of every
// currency's balance with the lifetime totals of earnings and spendings, the island-wide totals of
// happiness, population, housing, employees and jobs, and the play-time counters. Every price and
// reward of the game is paid or earned here with a reason; the heads-up display, the statistics, the
// quests and the sounds follow its events (it knows none of its views).
//
// Balance = earned part + gifted part. Purchased and given currencies land in the gifted part, earned
// ones in the earned part; a spend takes from the earned part first. All experience is earned, and
// the earned experience never goes down: the level follows from it through the level table.
//
// Every value but the earned balance is read from the "GameState" dictionary at each access and
// written back at each change; the earned balance lives in memory and is stored by Serialize.
// Main thread only; events are raised synchronously in the orders documented below.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "economy/state/AbstractState.h"
#include "currency/Currencies.h"
#include "currency/CurrenciesEarnedReason.h"
#include "currency/CurrenciesSpentReason.h"
#include "economy/properties/GameStateProperties.h"
#include "economy/state/IMoreCashGoldRequester.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/config/Multipliers.h"
#include "currency/FlyingCurrenciesData.h"
#include "purchases/IProductConsumer.h"

namespace kor {

class GameState final : public AbstractState, public IProductConsumer {
public:
    // ---- Currency names
    static constexpr std::string_view CashCurrency = "Cash";
    static constexpr std::string_view GoldCurrency = "Gold";
    static constexpr std::string_view XPCurrency = "XP";
    static constexpr std::string_view LevelUpCurrency = "LevelUp";
    static constexpr std::string_view CraneCurrency = "Crane";
    static constexpr std::string_view SilverKeyCurrency = "SilverKey";
    static constexpr std::string_view GoldKeyCurrency = "GoldKey";
    static constexpr std::string_view BuildingCurrency = "Building";
    static constexpr std::string_view TokenCurrency = "Token";
    static constexpr std::string_view FishCurrency = "Fish";
    static constexpr std::string_view FishingRodCurrency = "FishingRod";
    // The currencies whose shortfall the more-cash-or-gold popup can make up.
    static constexpr std::array<std::string_view, 2> MoreCashGoldPopupCurrencies{"Gold", "Cash"};

    static constexpr std::int32_t MagicElevenSeconds = 11;
    // Population or employees must move by more than this before the analytics hear of it.
    static constexpr std::int32_t AnalyticsPopulationEmployeesThreshold = 25;

    // ---- Storage keys of the "GameState" dictionary
    static constexpr std::string_view LevelKey = "Level";
    static constexpr std::string_view EarnedBalanceKey = "EarnedBalance";
    static constexpr std::string_view GiftedBalanceKey = "GiftedBalance";
    static constexpr std::string_view CurrenciesEarnedKey = "CurrenciesEarned";
    static constexpr std::string_view CurrenciesSpentKey = "CurrenciesSpent";
    static constexpr std::string_view LevelUpRewardKey = "LevelUpReward";
    static constexpr std::string_view GlobalHappinessKey = "GlobalHappiness";
    static constexpr std::string_view GlobalPopulationKey = "GlobalPopulation";
    static constexpr std::string_view GlobalHousingKey = "GlobalHousing";
    static constexpr std::string_view GlobalEmployeesKey = "GlobalEmployees";
    static constexpr std::string_view GlobalJobsKey = "GlobalJobs";
    static constexpr std::string_view PopulationAbsDeltaKey = "PopulationAbsDelta";
    static constexpr std::string_view EmployeesAbsDeltaKey = "EmployeesAbsDelta";
    static constexpr std::string_view TotalMinutesPlayedKey = "TotalMinutesPlayed";
    static constexpr std::string_view TotalFiveMinuteSessionsKey = "TotalFiveMinuteSessions";
    static constexpr std::string_view ShownUpdatePopupVersionKey = "shownUpdatePopupVersion";
    static constexpr std::string_view ShownUpdatePopupTimestampKey = "shownUpdatePopupTimestamp";
    static constexpr std::string_view StartBalanceABGroupKey = "StartBalanceABGroup";

    // Optional; called with (true, the cost) after a successful spend, or by the more-cash-or-gold
    // popup when the player completes or cancels the purchase there.
    using PurchaseCallback = IMoreCashGoldRequester::PurchaseCallback;

    using BalanceChangedEventHandler =
        Callback<void(const Currencies& oldBalance, const Currencies& newBalance, const FlyingCurrenciesData& data)>;
    using CurrenciesEarnedEventHandler = Callback<void(const Currencies& earned, CurrenciesEarnedReason reason)>;
    using CurrenciesSpentEventHandler = Callback<void(const Currencies& spent, CurrenciesSpentReason reason)>;
    using LevelUpEventHandler = Callback<void(std::int32_t oldLevel, std::int32_t newLevel)>;
    using VisuallyLevelledUpEventHandler = Callback<void(std::int32_t level)>;
    using SecondsPlayedChangedEventHandler = Callback<void()>;
    using MinutePlayedEventHandler = Callback<void(std::int64_t oldMinutesPlayed, std::int64_t newMinutesPlayed)>;
    using ProcessSpedUpEventHandler = Callback<void()>;

    // storage: the game root's "GameState" dictionary. multipliers, moreCashGoldRequester (which
    // offers the player the cash or gold a spend is missing) and properties are not owned and must
    // outlive the game state; so must routineRunner, on which the play-time counter runs every frame
    // until the game state is destroyed or the runner released.
    //
    // In this order: reads the start-balance group; a dictionary without "EarnedBalance" is a new game,
    // which draws a start balance; repairs island totals that disagree with the islands' stored
    // values; pays a level-up reward left pending by the previous run; starts the play-time counter.
    GameState(StorageDictionary storage, const Multipliers& multipliers, IMoreCashGoldRequester& moreCashGoldRequester,
              RoutineRunner& routineRunner, const GameStateProperties& properties);
    ~GameState();

    // Stores the earned balance and the start-balance group (the only values not written at once).
    void Serialize();

    // ---- Balances
    Currencies Balance() const { return _earnedBalance + GiftedBalance(); }
    const Currencies& EarnedBalance() const { return _earnedBalance; }
    Currencies GiftedBalance() const { return ReadCurrencies(GiftedBalanceKey); }
    // Lifetime totals; given (gifted) currencies are not counted as earned.
    Currencies CurrenciesEarned() const { return ReadCurrencies(CurrenciesEarnedKey); }
    Currencies CurrenciesSpent() const { return ReadCurrencies(CurrenciesSpentKey); }
    const std::string& StartBalanceABGroup() const { return _startBalanceABGroup; }

    // Adds currencies to the earned part. "Invalid" entries are logged and dropped; nothing (or only
    // zeros) changes nothing and raises nothing. Events, after every value change: CurrenciesEarned,
    // then BalanceChanged with the caller's flying-currency data.
    void EarnCurrencies(const Currencies& currencies, CurrenciesEarnedReason earnedReason,
                        const FlyingCurrenciesData& flyingCurrenciesProperties);
    void EarnCurrencies(const Currency& c, CurrenciesEarnedReason earnedReason,
                        const FlyingCurrenciesData& flyingCurrenciesProperties);
    // Adds currencies to the gifted part (experience in them is earned). Not counted in
    // CurrenciesEarned; raises CurrenciesEarned and BalanceChanged (no source, one icon).
    void GiveCurrencies(const Currencies& currencies, CurrenciesEarnedReason earnedReason);

    bool CanAfford(const Currency& c) const;
    bool CanAfford(const Currencies& c) const;

    // Pays c when the balance covers it: events CurrenciesSpent (which the spend sound follows) and
    // BalanceChanged, then the callback with (true, c); true. Otherwise nothing changes and the
    // result is false: when only cash or gold are missing the requester is asked for them with the
    // price, maxGoldPrice and allowShopPopup (the popup reports to the callback), for any other
    // missing currency an error is logged.
    bool SpendCurrencies(const Currencies& c, std::int32_t maxGoldPrice, bool allowShopPopup,
                         CurrenciesSpentReason spentReason, const PurchaseCallback& purchaseCallback = {});
    bool SpendCurrencies(const Currency& c, std::int32_t maxGoldPrice, bool allowShopPopup,
                         CurrenciesSpentReason spentReason, const PurchaseCallback& purchaseCallback = {});
    // maxGoldPrice 0, shop popup allowed.
    bool SpendCurrencies(const Currencies& c, CurrenciesSpentReason spentReason,
                         const PurchaseCallback& purchaseCallback = {});
    bool SpendCurrencies(const Currency& c, CurrenciesSpentReason spentReason,
                         const PurchaseCallback& purchaseCallback = {});

    // Gives back a payment that its buyer could no longer use (an answer of the more-cash-or-gold
    // popup that came after the purchase had become impossible): the amounts return to the earned part
    // and leave the lifetime spendings; BalanceChanged (no source, one icon). Nothing for an empty or
    // non-positive refund.
    void RefundCurrencies(const Currencies& c);

    // Every currency held (an empty set too) is one the more-cash-or-gold popup can make up.
    static bool CanShowMoreCashGold(const Currencies& currencies);
    // The requester asked for more cash or gold (not owned); a view whose command pays for itself
    // asks it for an offer only.
    IMoreCashGoldRequester& MoreCashGoldRequester() const { return *_moreCashGoldRequester; }
    static bool CanShowMoreCashGold(const Currency& currency);

    // Grants shop products (categories Shop and ShopSale) as given currencies; refuses the others.
    bool ConsumeProduct(const QuenStoreProduct& product) override;
    bool CanConsumeProduct(const QuenStoreProduct& product) const override;

    // ---- Levels and experience
    std::int32_t Level() const { return _storage.Get<std::int32_t>(LevelKey, 1); }
    // The number of levels in the table.
    std::int32_t MaxLevel() const { return static_cast<std::int32_t>(_properties->LevelProperties().size()); }
    bool ReachedMaxLevel() const { return Level() >= MaxLevel(); }
    // Progress from the current level's threshold to the next one, 0..1, in single precision; 1 at the
    // top level and when both thresholds are equal.
    float LevelProgress() const;
    // Experience still missing for the next level; -1 at the top level.
    std::int32_t NextXP() const;
    // The total experience at which a level is reached; levels outside the table read its first or
    // last entry (0 for an empty table).
    std::int32_t GetXpForLevel(std::int32_t level) const;
    // The experience that advances the player by a possibly fractional number of levels from the
    // current progress; levels beyond the table add nothing.
    Decimal GetXpForLevelsUp(const Decimal& levelsUp) const;
    // A level's reward with its cash scaled by the level-up cash multiplier (rounded, halves to even).
    Currencies GetLevelReward(std::int32_t level) const;

    // The level-up rewards not yet paid.
    Currencies LevelUpReward() const { return ReadCurrencies(LevelUpRewardKey); }
    // Pays everything pending (earned with the reason LevelUp).
    void GiveLevelUpReward();
    // Pays this part of what is pending; asking for more than is pending pays everything pending
    // instead (with a warning).
    void GiveLevelUpReward(const Currencies& reward);
    // The level view has finished showing the level-up.
    void VisuallyLevelledUp(std::int32_t level);

    // ---- Island-wide totals (the sums of the islands' values)
    std::int32_t GlobalHappiness() const { return _storage.Get<std::int32_t>(GlobalHappinessKey, 0); }
    std::int32_t GlobalPopulation() const { return _storage.Get<std::int32_t>(GlobalPopulationKey, 0); }
    std::int32_t GlobalHousing() const { return _storage.Get<std::int32_t>(GlobalHousingKey, 0); }
    std::int32_t GlobalEmployees() const { return _storage.Get<std::int32_t>(GlobalEmployeesKey, 0); }
    std::int32_t GlobalJobs() const { return _storage.Get<std::int32_t>(GlobalJobsKey, 0); }
    // Absolute change since the last analytics report.
    std::int32_t PopulationAbsDelta() const { return _storage.Get<std::int32_t>(PopulationAbsDeltaKey, 0); }
    std::int32_t EmployeesAbsDelta() const { return _storage.Get<std::int32_t>(EmployeesAbsDeltaKey, 0); }
    void AddGlobalHappiness(std::int32_t smiles) { SetGlobalHappiness(GlobalHappiness() + smiles); }
    void AddGlobalPopulation(std::int32_t pop) { SetGlobalPopulation(GlobalPopulation() + pop); }
    void AddGlobalHousing(std::int32_t room) { SetGlobalHousing(GlobalHousing() + room); }
    void AddGlobalEmployees(std::int32_t emp) { SetGlobalEmployees(GlobalEmployees() + emp); }
    void AddGlobalJobs(std::int32_t jobs) { SetGlobalJobs(GlobalJobs() + jobs); }

    // ---- Play time
    // Minutes played in this game over all runs, and runs that reached their fifth minute.
    std::int64_t TotalMinutesPlayed() const { return _storage.Get<std::int64_t>(TotalMinutesPlayedKey, 0); }
    std::int64_t TotalFiveMinuteSessions() const { return _storage.Get<std::int64_t>(TotalFiveMinuteSessionsKey, 0); }
    // This run's counters (zero whenever a game state is built).
    std::int32_t SecondsPlayedInThisSession() const { return _secondsPlayedInThisSession; }
    std::int32_t MinutesPlayedInThisSession() const { return _minutesPlayedInThisSession; }

    // ---- Update popup bookkeeping
    std::string ShownUpdatePopupVersion() const {
        return _storage.Get<std::string>(ShownUpdatePopupVersionKey, std::string());
    }
    void SetShownUpdatePopupVersion(const std::string& version);
    // Trusted seconds (Timing::UtcNow) of the last showing.
    double ShownUpdatePopupTimestamp() const { return _storage.Get<double>(ShownUpdatePopupTimestampKey, 0.0); }
    void SetShownUpdatePopupTimestamp(double timestamp);

    // ---- Events
    Event<void(const Currencies& oldBalance, const Currencies& newBalance, const FlyingCurrenciesData& data)>
        BalanceChangedEvent;
    Event<void(const Currencies& earned, CurrenciesEarnedReason reason)> CurrenciesEarnedEvent;
    Event<void(const Currencies& spent, CurrenciesSpentReason reason)> CurrenciesSpentEvent;
    // Raised inside the change of experience that crossed the level, before the earn's own events.
    Event<void(std::int32_t oldLevel, std::int32_t newLevel)> LevelUpEvent;
    Event<void(std::int32_t level)> VisuallyLevelledUpEvent;
    // Every 11 played seconds.
    Event<void()> SecondsPlayedChangedEvent;
    // Every played minute, with this run's minute counts before and after.
    Event<void(std::int64_t oldMinutesPlayed, std::int64_t newMinutesPlayed)> MinutePlayedEvent;
    // Once for every speed-up of a timed process that pays with this game state, paid or free, once
    // the process counts as sped up (the speed-up sound follows it).
    Event<void()> ProcessSpedUpEvent;

    // A process finished early (UpspeedableProcess calls it): raises ProcessSpedUpEvent.
    void ProcessSpedUp() { ProcessSpedUpEvent.Invoke(); }

private:
    Currencies ReadCurrencies(std::string_view key) const;

    void SetBalance(const Currencies& value);
    void SetEarnedBalance(const Currencies& value);
    void SetGiftedBalance(const Currencies& value);
    void SetCurrenciesEarned(const Currencies& value);
    void SetCurrenciesSpent(const Currencies& value);
    void StoreCurrencies(std::string_view key, const Currencies& value);
    // Logs and drops "Invalid"; false when nothing is left to add.
    static bool PrepareEarn(Currencies& currencies, CurrenciesEarnedReason earnedReason);

    void SetLevel(std::int32_t level);
    void SetLevelUpReward(const Currencies& reward);
    void ProcessXPGain(const Decimal& newXp);
    void LevelUp();
    void IncreaseLevel();
    void GainLevelUpReward(const Currencies& reward);
    // The reward of table element `index` with its cash scaled (index clamped to the table).
    Currencies LevelReward(std::int32_t index) const;

    void SetGlobalHappiness(std::int32_t value) { SetInt(GlobalHappinessKey, value); }
    void SetGlobalPopulation(std::int32_t value);
    void SetGlobalHousing(std::int32_t value) { SetInt(GlobalHousingKey, value); }
    void SetGlobalEmployees(std::int32_t value);
    void SetGlobalJobs(std::int32_t value) { SetInt(GlobalJobsKey, value); }
    void SetPopulationAbsDelta(std::int32_t value) const { _storage.Set(PopulationAbsDeltaKey, value); }
    void SetEmployeesAbsDelta(std::int32_t value) const { _storage.Set(EmployeesAbsDeltaKey, value); }
    void SetTotalMinutesPlayed(std::int64_t value);
    void SetTotalFiveMinuteSessions(std::int64_t value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetLong(std::string_view key, std::int64_t value);

    void CheckGlobalValues();
    // The play-time counter, run once per frame with the frame's unscaled duration.
    void CountTime(float unscaledDeltaTime);
    void SecondPlayed11();
    void MinutePlayed();

    const Multipliers* _multipliers;                 // not owned
    IMoreCashGoldRequester* _moreCashGoldRequester;  // not owned
    RoutineRunner* _routineRunner;                   // not owned
    const GameStateProperties* _properties;          // not owned
    std::string _startBalanceABGroup;
    Currencies _earnedBalance;
    float _secondsTimer = 0.0f;
    float _minuteTimerInSeconds = 0.0f;
    std::int32_t _minutesPlayedInThisSession = 0;
    std::int32_t _secondsPlayedInThisSession = 0;
    RoutineRunner::RoutineId _countTimeRoutine;
};

}  // namespace kor
