#include "economy/state/UpspeedableProcess.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "economy/state/GameState.h"
#include "currency/GoldCostUtility.h"
#include "economy/state/IMoreCashGoldRequester.h"
#include "foundation/application/Log.h"
#include "foundation/utilities/KorUtilities.h"

namespace kor {

UpspeedableProcess::UpspeedableProcess(const Timing& timing, const Multipliers& multipliers, GameState& gameState,
                                       double duration, CurrenciesSpentReason speedupCurrenciesSpentReason)
    : _timing(&timing),
      _multipliers(&multipliers),
      _gameState(&gameState),
      _speedupCurrenciesSpentReason(speedupCurrenciesSpentReason) {
    const double now = _timing->GameTime();
    _startTime = now;
    _endTime = now + duration;
}

UpspeedableProcess::UpspeedableProcess(const StorageDictionary& storage, const Timing& timing,
                                       const Multipliers& multipliers, GameState& gameState)
    : _timing(&timing),
      _multipliers(&multipliers),
      _gameState(&gameState),
      _speedupCurrenciesSpentReason(
          static_cast<CurrenciesSpentReason>(storage.Get<std::int32_t>(SpeedupCurrenciesSpentReasonKey, 0))),
      _endTime(storage.Get<double>(EndTimeKey, 0.0)),
      _startTime(storage.Get<double>(StartTimeKey, 0.0)),
      _cancelled(storage.Get<bool>(CancelledKey, false)),
      _speedupped(storage.Get<bool>(SpeedupedKey, false)) {}

double UpspeedableProcess::TimeLeft() const { return _endTime - _timing->GameTime(); }

float UpspeedableProcess::CompletionPercentage() const {
    const double duration = Duration();
    // A process without duration ended when it began (the quotient would have no value).
    if (!(duration > 0.0)) return 1.0f;
    const float share = static_cast<float>(TimeLeft() / duration);
    return 1.0f - std::clamp(share, 0.0f, 1.0f);
}

bool UpspeedableProcess::CanSpeedup() const { return !_cancelled && !_speedupped && TimeLeft() > 0.0; }

Currency UpspeedableProcess::UpspeedCost() const {
    const auto seconds = static_cast<std::int64_t>(std::trunc(TimeLeft()));
    const Decimal gold = GoldCostUtility::GetSpeedupCostGoldForSeconds(*_multipliers, seconds);
    return Currency::GoldCurrency(KorUtilities::Round(gold, RoundingMethod::Nearest, 0));
}

bool UpspeedableProcess::PaidSpeedup() {
    // A process that has ended, was sped up or was cancelled has nothing left to buy: charging for it
    // would take the player's gold for nothing.
    if (!CanSpeedup()) return false;
    return PaySpeedup(Currencies{UpspeedCost()});
}

bool UpspeedableProcess::PaySpeedup(const Currencies& price) {
    if (!_gameState->CanAfford(price)) {
        const Currencies missing = _gameState->Balance().MissingCurrencies(price);
        if (!GameState::CanShowMoreCashGold(missing)) {
            Log::Error("Missing currencies is not supported for currency '" + missing.ToString() + "'.");
            return false;
        }
        // The popup only lets the player choose an offer and pays nothing; the chosen offer is paid
        // here, asked again from the start: an answer that finds the process gone, ended or no longer
        // running pays nothing.
        const std::weak_ptr<const char> alive = _lifetime;
        _gameState->MoreCashGoldRequester().RequestMoreCashGoldOffer(
            price, 0, true, [this, alive](bool success, const Currencies& offer) {
                if (success && !alive.expired() && CanSpeedup()) PaySpeedup(offer);
            });
        return false;
    }
    // Finished before it is paid: whatever follows the payment sees the process finished.
    MarkSpedUp();
    _gameState->SpendCurrencies(price, 0, false, _speedupCurrenciesSpentReason);
    AnnounceSpeedup();
    return true;
}

void UpspeedableProcess::MarkSpedUp() {
    _cancelled = false;
    _speedupped = true;
    _endTime = _timing->GameTime();
}

void UpspeedableProcess::AnnounceSpeedup() {
    // The game-wide announcement first: a follower of this process's own event may drop the process.
    _gameState->ProcessSpedUp();
    UpspeededEvent.Invoke();
}

void UpspeedableProcess::FreeSpeedup() {
    // Cancelling is final: a free speed-up (after a rewarded video) must not bring back a process
    // whose owner has already given up on it.
    if (_cancelled) return;
    _speedupped = true;
    _gameState->ProcessSpedUp();
}

void UpspeedableProcess::Cancel() {
    _cancelled = true;
    _speedupped = false;
}

void UpspeedableProcess::OverrideDuration(double duration) {
    const double now = _timing->GameTime();
    _startTime = now;
    _endTime = now + duration;
}

StorageDictionary UpspeedableProcess::Serialize() const {
    StorageDictionary storage;
    storage.Set(StartTimeKey, _startTime);
    storage.Set(EndTimeKey, _endTime);
    storage.Set(SpeedupedKey, _speedupped);
    storage.Set(CancelledKey, _cancelled);
    storage.Set(SpeedupCurrenciesSpentReasonKey, static_cast<std::int32_t>(_speedupCurrenciesSpentReason));
    return storage;
}

}  // namespace kor
