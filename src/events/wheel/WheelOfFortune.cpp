/*
 * Runs the wheel as a cycle of two states held in _pendingReward: empty, a spin may be paid and
 * drawn; filled, only collecting moves on. A spin draws from _currentRewards, and collecting pays
 * the result and replaces that set with a shuffled streak. Serialize writes both values under the
 * keys the constructor reads, so a won reward outlasts a restart.
 */
#include "events/wheel/WheelOfFortune.h"

#include <utility>

#include "currency/CurrenciesEarnedReason.h"
#include "currency/CurrenciesSpentReason.h"
#include "currency/FlyingCurrenciesData.h"
#include "economy/state/GameState.h"
#include "engine/platform/Random.h"
#include "events/wheel/IWheelOfFortuneWebService.h"
#include "events/wheel/WheelOfFortuneProperties.h"
#include "foundation/utilities/ListExtensions.h"

namespace kor {

WheelOfFortune::WheelOfFortune(StorageDictionary storage, const IWheelOfFortuneWebService& webService,
                               GameState& gameState, const WheelOfFortuneProperties& properties)
    : _storage(std::move(storage)), _webService(webService), _gameState(gameState), _properties(properties) {
    // The streaks are copied in before the stored set is looked for, since GetRandomRewards draws
    // from these copies.
    _streakRewards.reserve(_properties.Streaks().size());
    for (const WheelOfFortuneStreakProperties* streak : _properties.Streaks()) _streakRewards.push_back(streak->Rewards());
    if (_storage.Contains(CurrentRewardsKey))
        _currentRewards.emplace(_storage.GetStorageDict(CurrentRewardsKey));
    else
        _currentRewards = GetRandomRewards();
    if (_storage.Contains(PendingRewardKey)) _pendingReward.emplace(_storage.GetStorageDict(PendingRewardKey));
}

const Currency& WheelOfFortune::NormalCost() const { return _properties.NormalPrice(); }
const Currency& WheelOfFortune::PremiumCost() const { return _properties.PremiumPrice(); }

bool WheelOfFortune::CanAffordNormalCost() const {
    return NormalCost().IsValid() && _gameState.CanAfford(NormalCost());
}

void WheelOfFortune::NormalSpin() { Spin(NormalCost()); }
void WheelOfFortune::PremiumSpin() { Spin(PremiumCost()); }

void WheelOfFortune::Spin(const Currency& price) {
    // Everything that could stop the draw is checked before the spend, so no price is taken
    // without a reward being drawn.
    if (_pendingReward.has_value() || !_currentRewards.has_value() || !price.IsValid()) return;
    if (!_gameState.SpendCurrencies(price, CurrenciesSpentReason::WheelOfFortune)) return;
    _pendingReward = _currentRewards->GetReward();
    // The reward is already pending when handlers run, so a spin started from one of them does
    // nothing.
    WheelSpunEvent.Invoke(Currencies{price}, _pendingReward->Reward(), _pendingReward->Index());
}

void WheelOfFortune::CollectReward(const void* earnSource) {
    if (!_pendingReward.has_value()) return;
    // Copied out because the reset below destroys the pending reward that holds it.
    const Currencies reward = _pendingReward->Reward();
    // Cleared before paying, so a collect call made while the currencies are being earned cannot
    // pay the same reward twice.
    _pendingReward.reset();
    if (!reward.IsEmpty())
        _gameState.EarnCurrencies(reward, CurrenciesEarnedReason::WheelOfFortune, FlyingCurrenciesData(earnSource, 1));
    _currentRewards = GetRandomRewards();
}

WheelOfFortuneRewards WheelOfFortune::GetRandomRewards() {
    // With no streaks configured the wheel still gets a reward set, built from an empty list.
    if (_streakRewards.empty()) return WheelOfFortuneRewards(std::vector<Currencies>(), _webService);
    std::vector<Currencies>& streak =
        _streakRewards[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_streakRewards.size())))];
    ListExtensions::Shuffle(streak);
    return WheelOfFortuneRewards(streak, _webService);
}

// A value that is absent has its key removed; otherwise a reward already collected would come back
// as pending on the next load.
StorageDictionary WheelOfFortune::Serialize() const {
    if (_currentRewards.has_value())
        _storage.Set(CurrentRewardsKey, _currentRewards->Serialize());
    else
        _storage.Remove(CurrentRewardsKey);
    if (_pendingReward.has_value())
        _storage.Set(PendingRewardKey, _pendingReward->Serialize());
    else
        _storage.Remove(PendingRewardKey);
    return _storage;
}

}  // namespace kor
