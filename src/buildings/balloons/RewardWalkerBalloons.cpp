// The balloons that pay out: cash, experience and silver keys.
#include <string>

#include "analytics/Analytics.h"
#include "buildings/balloons/CashWalkerBalloon.h"
#include "buildings/balloons/SilverKeyBalloon.h"
#include "buildings/balloons/XPWalkerBalloon.h"
#include "currency/CurrenciesEarnedReason.h"
#include "currency/FlyingCurrenciesData.h"
#include "economy/state/GameState.h"
#include "engine/platform/Random.h"
#include "foundation/config/Multipliers.h"

namespace kor {

namespace {

// Earns the reward as one icon flying from the balloon, then tells the analytics and the view.
void PayOut(WalkerBalloon& balloon, GameState* gameState, const Currency& reward, Clip sound) {
    if (gameState != nullptr)
        gameState->EarnCurrencies(reward, CurrenciesEarnedReason::WalkerBalloon, FlyingCurrenciesData(&balloon, 1));
    Analytics::WalkerRewardBalloonClicked(ToString(balloon.BalloonType()), reward);
    balloon.CurrenciesCollectedEvent.Invoke(reward, sound);
}

}  // namespace

void CashWalkerBalloon::OnCollected() {
    WalkerBalloon::OnCollected();
    const std::int32_t a = RewardFactor();
    PayOut(*this, Services().gameState, Currency("Cash", engine::Random::Range(20 * a, 50 * a)),
           Clip::CollectCoinsCash);
}

bool XPWalkerBalloon::IsAvailable() {
    if (!WalkerBalloon::IsAvailable()) return false;
    return Services().gameState != nullptr && !Services().gameState->ReachedMaxLevel();
}

void XPWalkerBalloon::OnCollected() {
    WalkerBalloon::OnCollected();
    const std::int32_t a = RewardFactor();
    Decimal amount(engine::Random::Range(2 * a, 5 * a));
    if (Services().multipliers != nullptr) amount = amount * Services().multipliers->GetMultiplier(MultiplierType::XP);
    PayOut(*this, Services().gameState, Currency("XP", amount), Clip::CollectXP);
}

void SilverKeyBalloon::OnCollected() {
    WalkerBalloon::OnCollected();
    const std::int32_t min = _silverKeyProperties->MinSilverKeyAmount();
    const std::int32_t max = _silverKeyProperties->MaxSilverKeyAmount();
    // Both ends included; a maximum below the minimum gives the minimum.
    PayOut(*this, Services().gameState, Currency("SilverKey", engine::Random::Range(min, std::max(min, max) + 1)),
           Clip::CollectCoinsCash);
}

}  // namespace kor
