/*
 * Two checks come before the popup, and each ends in a decline. After that the popup's answer
 * decides which one of the two callbacks runs, and either callback may be empty.
 */
#include "islands/commands/MissingCurrencyOffer.h"

#include <utility>

#include "economy/state/GameState.h"
#include "engine/core/Log.h"

namespace kor {

void OfferMissingCurrencies(GameState* gameState, const CommandAnswer& refusal, std::int32_t maxGoldPrice,
                            std::function<void(const Currencies& offer)> accepted, std::function<void()> declined) {
    if (gameState == nullptr) {
        if (declined) declined();
        return;
    }
    if (!GameState::CanShowMoreCashGold(refusal.missing)) {
        engine::Log::Error("Missing currencies is not supported for currency '" + refusal.missing.ToString() + "'.");
        if (declined) declined();
        return;
    }
    // The command pays the offer itself (or refuses it): the popup only lets the player choose.
    gameState->MoreCashGoldRequester().RequestMoreCashGoldOffer(
        refusal.price, maxGoldPrice, true,
        [accepted = std::move(accepted), declined = std::move(declined)](bool success, const Currencies& offer) {
            if (success) {
                if (accepted) accepted(offer);
            } else if (declined) {
                declined();
            }
        });
}

}  // namespace kor
