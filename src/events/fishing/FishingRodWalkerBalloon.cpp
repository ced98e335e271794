/*
 * Pays out one fishing rod when the balloon is collected, then announces the reward to listeners
 * and to analytics. The static creator lets the balloon factory build this kind without knowing
 * the class.
 */
#include "events/fishing/FishingRodWalkerBalloon.h"

#include <memory>
#include <string>

#include "analytics/Analytics.h"
#include "currency/CurrenciesEarnedReason.h"
#include "currency/FlyingCurrenciesData.h"
#include "economy/state/GameState.h"

namespace kor {

void FishingRodWalkerBalloon::OnCollected() {
    WalkerBalloon::OnCollected();
    const Currency reward(std::string(GameState::FishingRodCurrency), Decimal(1));
    // Without a game state nothing is credited, yet the event and the analytics call below still
    // go out.
    if (Services().gameState != nullptr)
        Services().gameState->EarnCurrencies(reward, CurrenciesEarnedReason::WalkerBalloon, FlyingCurrenciesData(this, 1));
    CurrenciesCollectedEvent.Invoke(reward, Clip::CollectCoinsCash);
    Analytics::WalkerRewardBalloonClicked(ToString(Properties().GroupType()), reward);
}

WalkerBalloonFactory::Creator FishingRodWalkerBalloon::Creator() {
    return [](const WalkerBalloonProperties& properties,
              const WalkerBalloonServices& services) -> std::unique_ptr<WalkerBalloon> {
        // The lambda captures nothing, so the creator can be kept and called at any time.
        return std::make_unique<FishingRodWalkerBalloon>(properties, services);
    };
}

}  // namespace kor
