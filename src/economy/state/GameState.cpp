/*
 * Keeps the player's currencies, level, island-wide totals and play time, and announces their
 * changes through events. The balance has an earned part, held in a member, and a gifted part,
 * held in storage; earning, giving, spending and refunding all end in the setters of these two.
 * Experience belongs to the earned part, so SetEarnedBalance also drives level-ups, whose rewards
 * pile up as pending until GiveLevelUpReward pays them. The earned part and the start group reach
 * storage only in Serialize, while the other stored values are written by their setters at once.
 */
#include "economy/state/GameState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "economy/state/KorIslandState.h"
#include "foundation/application/Log.h"
#include "foundation/storage/StorageController.h"
#include "analytics/Analytics.h"
#include "purchases/QuenStoreProduct.h"

namespace kor {

namespace {

// The islands' dictionaries in the game root are keyed by the island identifiers' names, Island01 to
// Island09.
constexpr std::array<std::string_view, 9> IslandStorageKeys{"Island01", "Island02", "Island03", "Island04", "Island05",
                                                            "Island06", "Island07", "Island08", "Island09"};

}  // namespace

// The steps depend on their order: the balance must be loaded before a pending level reward can be
// paid into it, and the per-frame counter starts last, when the rest of the state is ready.
GameState::GameState(StorageDictionary storage, const Multipliers& multipliers,
                     IMoreCashGoldRequester& moreCashGoldRequester, RoutineRunner& routineRunner,
                     const GameStateProperties& properties)
    : AbstractState(std::move(storage)),
      _multipliers(&multipliers),
      _moreCashGoldRequester(&moreCashGoldRequester),
      _routineRunner(&routineRunner),
      _properties(&properties) {
    // The fallback stays in place for a save that has a balance but no group; a new game replaces
    // it below.
    _startBalanceABGroup = _storage.Get<std::string>(StartBalanceABGroupKey, std::string("unknown"));
    if (_storage.Contains(EarnedBalanceKey)) {
        _earnedBalance = ReadCurrencies(EarnedBalanceKey);
    } else {
        // No earned balance stored: this is a new game.
        _startBalanceABGroup = _properties->GetRandomStartBalanceABGroup();
        // Assigned directly rather than through SetEarnedBalance, so the start balance raises no
        // change event and triggers no level-up by itself.
        _earnedBalance = _properties->GetStartBalance(_startBalanceABGroup);
        Analytics::StartBalanceGroupSet(_startBalanceABGroup);
    }
    Analytics::SetABGroupCollection(_startBalanceABGroup);
    CheckGlobalValues();
    // Pays what the save still lists as pending, for instance when the game ended between a
    // level-up and its payment.
    GiveLevelUpReward();
    _countTimeRoutine =
        _routineRunner->StartEveryFrame(RoutineRunner::FrameAction::Bind(this, &GameState::CountTime));
}

GameState::~GameState() {
    // The counter refers to this object; the runner itself outlives the game state.
    if (_routineRunner->IsRunning(_countTimeRoutine)) _routineRunner->StopCoroutine(_countTimeRoutine);
}

// Has to run before the save tree is written out, or these two values keep their older stored
// state. Storing the earned balance also marks the save as an existing game for the constructor.
void GameState::Serialize() {
    _storage.Set(EarnedBalanceKey, _earnedBalance);
    _storage.Set(StartBalanceABGroupKey, _startBalanceABGroup);
}

// ---- Balances

Currencies GameState::ReadCurrencies(std::string_view key) const {
    // Checked first because opening a sub-dictionary can create it, and a mere read should not
    // leave an empty entry behind.
    if (!_storage.Contains(key)) return Currencies();
    return Currencies(_storage.GetStorageDict(key));
}

void GameState::StoreCurrencies(std::string_view key, const Currencies& value) { _storage.Set(key, value); }

void GameState::SetBalance(const Currencies& value) {
    // A decrease is taken from the earned part first; the gifted part shrinks only by what the earned
    // part cannot cover. An increase goes to the earned part.
    SetEarnedBalance((value - GiftedBalance()).WithoutNegative());
    // The earned part has to be set first, as this cap is computed from the new _earnedBalance.
    // With 70 earned and 50 gifted, a new balance of 30 gives 30 - 50 = -20, so earned becomes 0
    // and gifted is capped at 30. A new balance of 150 gives 100 earned and leaves the 50 gifted.
    SetGiftedBalance(GiftedBalance().Cap(value - _earnedBalance, true));
}

// Experience is handled apart from the other currencies: it cannot fall, it can raise the level,
// and it is cut at the top level.
void GameState::SetEarnedBalance(const Currencies& value) {
    const Decimal oldXP = _earnedBalance.GetValue(XPCurrency);
    const Decimal newXP = value.GetValue(XPCurrency);
    Decimal xp = newXP;
    if (newXP < oldXP) {
        Log::Error("XP went down from " + oldXP.ToString() + " to " + newXP.ToString() +
                           ". This change is ignored, as this should never happen!");
        xp = oldXP;
    }
    // Runs before the new balance is stored, so level-up listeners still find the old
    // _earnedBalance, and the level events come before the balance event.
    ProcessXPGain(xp);
    Currencies result = value.Filter({XPCurrency, Currency::InvalidCurrency});
    // Experience stops at the top level's threshold.
    if (Level() >= MaxLevel()) xp = Decimal(GetXpForLevel(Level()));
    // Experience was filtered out above and is put back once, with the checked amount. If the top
    // level's threshold is 5000, a value of 5300 is stored as 5000.
    result = result + Currency(std::string(XPCurrency), xp);
    // The old balance is handed over with std::move, so nothing may read _earnedBalance until the
    // next line refills it.
    StateValue oldValue(std::move(_earnedBalance));
    _earnedBalance = std::move(result);
    OnValueChanged(EarnedBalanceKey, oldValue, StateValue(_earnedBalance));
}

void GameState::SetGiftedBalance(const Currencies& value) {
    // All experience is earned.
    if (value.ContainsPositive(XPCurrency))
        SetEarnedBalance(_earnedBalance + Currency(std::string(XPCurrency), value.GetValue(XPCurrency)));
    // Since this filter keeps experience out of the gifted part, experience found in the argument
    // is a new gift. Giving 100 cash and 20 experience adds the 20 to the earned part and stores
    // only the cash here.
    const Currencies gifted = value.Filter({XPCurrency, Currency::InvalidCurrency});
    const StateValue oldValue(GiftedBalance());
    StoreCurrencies(GiftedBalanceKey, gifted);
    OnValueChanged(GiftedBalanceKey, oldValue, StateValue(gifted));
}

void GameState::SetCurrenciesEarned(const Currencies& value) {
    const StateValue oldValue(CurrenciesEarned());
    StoreCurrencies(CurrenciesEarnedKey, value.Filter({Currency::InvalidCurrency}));
    // Asks the getter again instead of passing the argument, because the stored collection was
    // filtered.
    OnValueChanged(CurrenciesEarnedKey, oldValue, StateValue(CurrenciesEarned()));
}

void GameState::SetCurrenciesSpent(const Currencies& value) {
    const StateValue oldValue(CurrenciesSpent());
    StoreCurrencies(CurrenciesSpentKey, value.Filter({Currency::InvalidCurrency}));
    OnValueChanged(CurrenciesSpentKey, oldValue, StateValue(CurrenciesSpent()));
}

// Edits the caller's copy in place and tells whether anything is left to credit. On false the
// callers return without touching a balance or raising an event.
bool GameState::PrepareEarn(Currencies& currencies, CurrenciesEarnedReason earnedReason) {
    if (currencies.Contains(Currency::InvalidCurrency)) {
        Log::Error("Earned an invalid currency (" + currencies.ToString() + ") from " + ToString(earnedReason) +
                           ". '" + std::string(Currency::InvalidCurrency) + "' will be removed.");
        currencies = currencies.Filter({Currency::InvalidCurrency});
    }
    return !currencies.IsEmpty();
}

void GameState::EarnCurrencies(const Currencies& currencies, CurrenciesEarnedReason earnedReason,
                               const FlyingCurrenciesData& flyingCurrenciesProperties) {
    Currencies earned = currencies;
    if (!PrepareEarn(earned, earnedReason)) return;
    const Currencies oldBalance = Balance();
    SetBalance(oldBalance + earned);
    // Counts the requested amount rather than the balance difference, so experience cut off at the
    // top level is included in this total.
    SetCurrenciesEarned(CurrenciesEarned() + earned);
    // Raised after the balance and the total are updated, so listeners read the finished amounts.
    CurrenciesEarnedEvent.Invoke(earned, earnedReason);
    BalanceChangedEvent.Invoke(oldBalance, Balance(), flyingCurrenciesProperties);
}

void GameState::EarnCurrencies(const Currency& c, CurrenciesEarnedReason earnedReason,
                               const FlyingCurrenciesData& flyingCurrenciesProperties) {
    // A single invalid currency ends the call, whereas the collection version removes it and
    // credits the rest.
    if (!c.IsValid()) {
        Log::Error("Earned an invalid currency (" + c.ToString() + ") from " + ToString(earnedReason) + ".");
        return;
    }
    EarnCurrencies(Currencies{c}, earnedReason, flyingCurrenciesProperties);
}

// Credits the gifted part, which SetBalance uses up last. It raises the same two events as
// EarnCurrencies but leaves the CurrenciesEarned total alone.
void GameState::GiveCurrencies(const Currencies& currencies, CurrenciesEarnedReason earnedReason) {
    Currencies given = currencies;
    if (!PrepareEarn(given, earnedReason)) return;
    const Currencies oldBalance = Balance();
    SetGiftedBalance(GiftedBalance() + given);
    CurrenciesEarnedEvent.Invoke(given, earnedReason);
    BalanceChangedEvent.Invoke(oldBalance, Balance(), FlyingCurrenciesData(nullptr, 1));
}

bool GameState::CanAfford(const Currency& c) const { return !Balance().MissingCurrency(c); }

bool GameState::CanAfford(const Currencies& c) const { return Balance().MissingCurrencies(c).IsEmpty(); }

// Returns true only if the price was paid at once. On a shortfall nothing is deducted and no event
// is raised, so callers must not deliver anything on false.
bool GameState::SpendCurrencies(const Currencies& c, std::int32_t maxGoldPrice, bool allowShopPopup,
                                CurrenciesSpentReason spentReason, const PurchaseCallback& purchaseCallback) {
    const Currencies oldBalance = Balance();
    const Currencies missing = oldBalance.MissingCurrencies(c);
    if (!missing.IsEmpty()) {
        // The popup can only make up cash and gold; a shortfall of keys, tokens or anything else
        // simply fails, whatever gold price the caller offers.
        if (CanShowMoreCashGold(missing)) {
            // Hands over the full price, not just the shortfall, together with the callback, which
            // this method does not call itself on that path.
            _moreCashGoldRequester->RequestMoreCashGold(c, maxGoldPrice, allowShopPopup, purchaseCallback);
        } else {
            Log::Error("Missing currencies is not supported for currency '" + missing.ToString() + "'.");
        }
        return false;
    }
    // The check above found nothing missing, so this subtraction cannot push a currency of the
    // price below zero.
    SetBalance(oldBalance - c);
    SetCurrenciesSpent(CurrenciesSpent() + c);
    CurrenciesSpentEvent.Invoke(c, spentReason);
    BalanceChangedEvent.Invoke(oldBalance, Balance(), FlyingCurrenciesData(nullptr, 1));
    // Comes last, so the caller's follow-up already sees the new balance, the new total and
    // whatever the listeners did.
    if (purchaseCallback) purchaseCallback(true, c);
    return true;
}

bool GameState::SpendCurrencies(const Currency& c, std::int32_t maxGoldPrice, bool allowShopPopup,
                                CurrenciesSpentReason spentReason, const PurchaseCallback& purchaseCallback) {
    return SpendCurrencies(Currencies{c}, maxGoldPrice, allowShopPopup, spentReason, purchaseCallback);
}

bool GameState::SpendCurrencies(const Currencies& c, CurrenciesSpentReason spentReason,
                                const PurchaseCallback& purchaseCallback) {
    // The short forms pass a maximum gold price of 0 and allow the shop popup.
    return SpendCurrencies(c, 0, true, spentReason, purchaseCallback);
}

bool GameState::SpendCurrencies(const Currency& c, CurrenciesSpentReason spentReason,
                                const PurchaseCallback& purchaseCallback) {
    return SpendCurrencies(Currencies{c}, 0, true, spentReason, purchaseCallback);
}

// Undoes a payment: the spent total goes down instead of the earned total going up, and no earned
// event is raised. Refunding 30 of 100 spent leaves 70; refunding 130 leaves 0. The amount goes to
// the earned part even if gifted currency had paid for it.
void GameState::RefundCurrencies(const Currencies& c) {
    const Currencies refund = c.Filter({XPCurrency, Currency::InvalidCurrency}).WithoutNegative();
    if (refund.IsEmpty()) return;
    const Currencies oldBalance = Balance();
    SetEarnedBalance(_earnedBalance + refund);
    SetCurrenciesSpent((CurrenciesSpent() - refund).WithoutNegative());
    BalanceChangedEvent.Invoke(oldBalance, Balance(), FlyingCurrenciesData(nullptr, 1));
}

// One unsupported currency is enough for false, so a shortfall of cash and keys together gets no
// popup. An empty collection gives true, but SpendCurrencies asks only when something is missing.
bool GameState::CanShowMoreCashGold(const Currencies& currencies) {
    return std::all_of(currencies.begin(), currencies.end(), [](const Currencies::Entry& entry) {
        return std::find(MoreCashGoldPopupCurrencies.begin(), MoreCashGoldPopupCurrencies.end(), entry.Name) !=
               MoreCashGoldPopupCurrencies.end();
    });
}

bool GameState::CanShowMoreCashGold(const Currency& currency) {
    return std::find(MoreCashGoldPopupCurrencies.begin(), MoreCashGoldPopupCurrencies.end(), currency.Name()) !=
           MoreCashGoldPopupCurrencies.end();
}

// Names the same categories as ConsumeProduct. The two must change together, or a product reported
// as consumable would then be refused.
bool GameState::CanConsumeProduct(const QuenStoreProduct& product) const {
    return product.Category() == StoreProductCategory::Shop || product.Category() == StoreProductCategory::ShopSale;
}

bool GameState::ConsumeProduct(const QuenStoreProduct& product) {
    const StoreProductCategory category = product.Category();
    if (category == StoreProductCategory::Shop || category == StoreProductCategory::ShopSale) {
        // Bought currencies are given, not earned, so later spending draws on them only after the
        // earned part is used up.
        GiveCurrencies(product.Currencies(), CurrenciesEarnedReason::IAP);
        return true;
    }
    Log::Error("Missing product consumer for product category '" + ToString(category) + "'");
    return false;
}

// ---- Levels and experience

void GameState::SetLevel(std::int32_t level) {
    const std::int32_t old = Level();
    _storage.Set(LevelKey, level);
    OnValueChanged(LevelKey, StateValue(old), StateValue(level));
}

void GameState::SetLevelUpReward(const Currencies& reward) {
    const StateValue oldValue(LevelUpReward());
    StoreCurrencies(LevelUpRewardKey, reward);
    OnValueChanged(LevelUpRewardKey, oldValue, StateValue(LevelUpReward()));
}

std::int32_t GameState::GetXpForLevel(std::int32_t level) const {
    const auto& table = _properties->LevelProperties();
    // With no levels configured there is no element to read, not even at a clamped index.
    if (table.empty()) return 0;
    // Levels count from 1 and the table from 0, so level 3 reads index 2. Levels past the top read
    // the top threshold, which makes each step beyond it cost nothing; GetXpForLevelsUp relies on
    // that.
    const std::int32_t index = std::clamp(level - 1, 0, MaxLevel() - 1);
    return table[static_cast<std::size_t>(index)]->XpNeeded();
}

// Takes a table index, not a level: index 0 is level 1.
Currencies GameState::LevelReward(std::int32_t index) const {
    const auto& table = _properties->LevelProperties();
    if (table.empty()) return Currencies();
    const LevelProperties& level = *table[static_cast<std::size_t>(std::clamp(index, 0, MaxLevel() - 1))];
    Currencies reward = level.Reward();
    const Decimal multiplier = _multipliers->GetMultiplier(MultiplierType::LevelUpCashReward);
    // Only cash is multiplied, then rounded to a whole amount with halves going to the even
    // neighbour: 250 * 1.25 = 312.5 becomes 312, while 313.5 would become 314.
    reward.SetValue(CashCurrency,
                    Decimal::Round(reward.GetValue(CashCurrency) * multiplier, 0, MidpointRounding::ToEven));
    return reward;
}

Currencies GameState::GetLevelReward(std::int32_t level) const { return LevelReward(level - 1); }

// One gain can pass several thresholds. With levels at 0, 100 and 250, a player on level 1 who
// reaches 300 goes to level 2 and then to level 3, where the level limit ends the loop. LevelUp
// must raise Level() each time for the loop to finish.
void GameState::ProcessXPGain(const Decimal& newXp) {
    while (Level() < MaxLevel() && newXp >= Decimal(GetXpForLevel(Level() + 1))) LevelUp();
}

void GameState::LevelUp() {
    // Table element Level() describes the level about to be reached.
    const Currencies reward = LevelReward(Level());
    // Follows the reward lookup because it changes Level(). Its listeners run before the new
    // reward is added to the pending one.
    IncreaseLevel();
    // Adds to what is pending, so several levels gained in one go keep all their rewards.
    SetLevelUpReward(LevelUpReward() + reward);
}

void GameState::IncreaseLevel() {
    const std::int32_t old = Level();
    SetLevel(old + 1);
    LevelUpEvent.Invoke(old, old + 1);
}

// What is paid leaves the pending reward before it reaches the balance: a save made while it is
// being paid (a listener of the earned event that saves) must not keep it pending as well, or the
// next start would pay it again.
void GameState::GiveLevelUpReward() {
    const Currencies pending = LevelUpReward();
    if (pending.IsEmpty()) return;
    SetLevelUpReward(Currencies());
    // Experience in the reward can cause another level-up here. Its reward becomes pending anew
    // and survives, because the old one was cleared before this call.
    GainLevelUpReward(pending);
}

void GameState::GiveLevelUpReward(const Currencies& reward) {
    if (reward.IsEmpty()) return;
    // With 200 cash pending, a request for 80 leaves 120 pending. With 50 pending the rest would
    // be -30, so the 50 are paid instead.
    const Currencies rest = LevelUpReward() - reward;
    if (rest.ContainsNegative()) {
        Log::Warning(
            "Something has requested to give more rewards for a level up than are currently available. Giving the "
            "remaining level up rewards instead.");
        GiveLevelUpReward();
        return;
    }
    SetLevelUpReward(rest);
    GainLevelUpReward(reward);
}

void GameState::GainLevelUpReward(const Currencies& reward) {
    EarnCurrencies(reward, CurrenciesEarnedReason::LevelUp, FlyingCurrenciesData(nullptr, 1));
}

void GameState::VisuallyLevelledUp(std::int32_t level) { VisuallyLevelledUpEvent.Invoke(level); }

float GameState::LevelProgress() const {
    // The top level has no next threshold to measure against and counts as complete.
    if (Level() >= MaxLevel()) return 1.0f;
    const float xp = Balance().GetValue(XPCurrency).ToFloat();
    const float lo = static_cast<float>(GetXpForLevel(Level()));
    const float hi = static_cast<float>(GetXpForLevel(Level() + 1));
    // Two levels at the same threshold: the next one is reached already, so the level is complete
    // (the quotient would be NaN or infinite).
    if (hi == lo) return 1.0f;
    // With thresholds of 100 and 250, an experience of 160 gives 60 / 150 = 0.4. The clamp covers
    // experience outside the level's range.
    return std::clamp((xp - lo) / (hi - lo), 0.0f, 1.0f);
}

std::int32_t GameState::NextXP() const {
    // -1 means there is no next level, so callers must test for it before using the result as an
    // amount.
    if (Level() >= MaxLevel()) return -1;
    const float xp = Balance().GetValue(XPCurrency).ToFloat();
    const float lo = static_cast<float>(GetXpForLevel(Level()));
    const float hi = static_cast<float>(GetXpForLevel(Level() + 1));
    // The level's span minus the part already gained: with thresholds of 100 and 250 and an
    // experience of 160, 150 - 60 = 90. A fraction is cut off.
    return static_cast<std::int32_t>((hi - lo) - (xp - lo));
}

// Turns a number of levels, fractions included, into experience counted from the current progress.
// It adds the rest of the current level, the whole levels after it and a share of the last one.
// With thresholds of 0, 100, 250 and 500 and an experience of 50, two levels are 0.5 * 100 + (250
// - 100) + 0.5 * 250 = 325, which leads to 375, halfway through level 3.
Decimal GameState::GetXpForLevelsUp(const Decimal& levelsUp) const {
    const std::int32_t level = Level();
    const auto span = [this](std::int32_t k) { return Decimal(GetXpForLevel(k + 1) - GetXpForLevel(k)); };
    const Decimal progress = Decimal::FromFloat(LevelProgress());
    // A request smaller than what is left of the current level is used up here, which leaves rest
    // at zero.
    const Decimal first = Decimal::Min(Decimal::One - progress, levelsUp);
    const Decimal rest = levelsUp - first;
    // Beyond the table every level adds nothing, so the whole levels are bounded by its size (which
    // keeps the level arithmetic within range).
    const Decimal wholeLevels = Decimal::Min(Decimal::Floor(rest), Decimal(MaxLevel()));
    const std::int32_t whole = std::max(0, wholeLevels.ToInt32());
    // If the bound above took effect, this can exceed 1, but the span it is multiplied by lies
    // beyond the table and is zero.
    const Decimal fraction = rest - Decimal(whole);
    return span(level) * first + Decimal(GetXpForLevel(level + whole + 1) - GetXpForLevel(level + 1)) +
           span(level + whole + 1) * fraction;
}

// ---- Island-wide totals

void GameState::SetInt(std::string_view key, std::int32_t value) {
    // Read before the write, as the event needs the value that is about to be replaced.
    const std::int32_t old = _storage.Get<std::int32_t>(key, 0);
    _storage.Set(key, value);
    OnValueChanged(key, StateValue(old), StateValue(value));
}

void GameState::SetLong(std::string_view key, std::int64_t value) {
    const std::int64_t old = _storage.Get<std::int64_t>(key, 0);
    _storage.Set(key, value);
    OnValueChanged(key, StateValue(old), StateValue(value));
}

void GameState::SetGlobalPopulation(std::int32_t value) {
    const std::int32_t old = GlobalPopulation();
    SetInt(GlobalPopulationKey, value);
    // Movement adds up in both directions: a rise of 30 followed by a fall of 10 counts as 40.
    // Once the sum exceeds the threshold, the current population is reported and the count
    // restarts at zero.
    SetPopulationAbsDelta(PopulationAbsDelta() + std::abs(value - old));
    if (PopulationAbsDelta() > AnalyticsPopulationEmployeesThreshold) {
        Analytics::PopulationReached(value);
        SetPopulationAbsDelta(0);
    }
}

// Follows the same scheme as SetGlobalPopulation, with a movement count of its own.
void GameState::SetGlobalEmployees(std::int32_t value) {
    const std::int32_t old = GlobalEmployees();
    SetInt(GlobalEmployeesKey, value);
    SetEmployeesAbsDelta(EmployeesAbsDelta() + std::abs(value - old));
    if (EmployeesAbsDelta() > AnalyticsPopulationEmployeesThreshold) {
        Analytics::EmployeesReached(value);
        SetEmployeesAbsDelta(0);
    }
}

void GameState::SetTotalMinutesPlayed(std::int64_t value) { SetLong(TotalMinutesPlayedKey, value); }

void GameState::SetTotalFiveMinuteSessions(std::int64_t value) { SetLong(TotalFiveMinuteSessionsKey, value); }

void GameState::SetShownUpdatePopupVersion(const std::string& version) {
    const std::string old = ShownUpdatePopupVersion();
    _storage.Set(ShownUpdatePopupVersionKey, version);
    OnValueChanged(ShownUpdatePopupVersionKey, StateValue(old), StateValue(version));
}

void GameState::SetShownUpdatePopupTimestamp(double timestamp) {
    const double old = ShownUpdatePopupTimestamp();
    _storage.Set(ShownUpdatePopupTimestampKey, timestamp);
    OnValueChanged(ShownUpdatePopupTimestampKey, StateValue(old), StateValue(timestamp));
}

// Recomputes the five totals from the islands' stored states and treats those as the truth: a
// total that differs is logged and replaced by the sum.
void GameState::CheckGlobalValues() {
    std::int32_t happiness = 0;
    std::int32_t housing = 0;
    std::int32_t population = 0;
    std::int32_t jobs = 0;
    std::int32_t employees = 0;
    for (std::string_view islandKey : IslandStorageKeys) {
        // Opening creates the island's dictionaries where they do not exist yet.
        const StorageDictionary islandState =
            StorageController::GameRoot().GetStorageDict(islandKey).GetStorageDict(KorIslandState::StorageKey);
        // A new island has no such values yet and adds 0 to each sum.
        happiness += islandState.Get<std::int32_t>(KorIslandState::HappinessKey, 0);
        housing += islandState.Get<std::int32_t>(KorIslandState::HousingKey, 0);
        population += islandState.Get<std::int32_t>(KorIslandState::PopulationKey, 0);
        jobs += islandState.Get<std::int32_t>(KorIslandState::JobsKey, 0);
        employees += islandState.Get<std::int32_t>(KorIslandState::EmployeesKey, 0);
    }
    // Returns true only on a mismatch, so a total that already agrees is not written again and
    // raises no event.
    const auto check = [](const char* name, const char* islandName, std::int32_t stored, std::int32_t sum) {
        if (stored == sum) return false;
        Log::Warning(std::string(name) + " " + std::to_string(stored) + " does not match sum of (island) " +
                             islandName + " " + std::to_string(sum) + ".");
        return true;
    };
    if (check("GlobalHappiness", "happiness", GlobalHappiness(), happiness)) SetGlobalHappiness(happiness);
    if (check("GlobalHousing", "housing", GlobalHousing(), housing)) SetGlobalHousing(housing);
    // Goes through the full setter, so a correction also counts as population movement for
    // analytics.
    if (check("GlobalPopulation", "population", GlobalPopulation(), population)) SetGlobalPopulation(population);
    if (check("GlobalJobs", "jobs", GlobalJobs(), jobs)) SetGlobalJobs(jobs);
    if (check("GlobalEmployees", "employees", GlobalEmployees(), employees)) SetGlobalEmployees(employees);
}

// ---- Play time

void GameState::CountTime(float unscaledDeltaTime) {
    _secondsTimer += unscaledDeltaTime;
    _minuteTimerInSeconds += unscaledDeltaTime;
    // At most one step and one minute per frame, however long the frame: only the remainder carries
    // over (a frame after a long pause does not count the pause as play).
    if (_secondsTimer > static_cast<float>(MagicElevenSeconds)) {
        SecondPlayed11();
        _secondsTimer = std::fmod(_secondsTimer, static_cast<float>(MagicElevenSeconds));
    }
    if (_minuteTimerInSeconds > 60.0f) {
        MinutePlayed();
        // A frame of 150 seconds on a timer at 20 makes 170: one minute is counted and 170 mod 60
        // = 50 seconds carry over.
        _minuteTimerInSeconds = std::fmod(_minuteTimerInSeconds, 60.0f);
    }
}

void GameState::SecondPlayed11() {
    // Adds the same constant that CountTime compares with, so the session time grows in these
    // steps and listeners are called once per step instead of every frame.
    _secondsPlayedInThisSession += MagicElevenSeconds;
    SecondsPlayedChangedEvent.Invoke();
}

void GameState::MinutePlayed() {
    const std::int32_t old = _minutesPlayedInThisSession;
    SetTotalMinutesPlayed(TotalMinutesPlayed() + 1);
    _minutesPlayedInThisSession = old + 1;
    // True only when the fifth minute of this session completes, so a session is counted at most
    // once however long it lasts.
    if (old == 4) SetTotalFiveMinuteSessions(TotalFiveMinuteSessions() + 1);
    // Raised last, so listeners find the minute and session totals already updated.
    MinutePlayedEvent.Invoke(old, old + 1);
}

}  // namespace kor
