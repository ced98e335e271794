#include "islands/commands/MissingCurrencyOffer.h"

#include <memory>
#include <utility>

#include "economy/state/GameState.h"
#include "engine/core/Log.h"
#include "presentation/popups/PopupManager.h"
#include "purchases/MoreCashGoldPopupRequest.h"

namespace kor {

void OfferMissingCurrencies(PopupManager* popups, const CommandAnswer& refusal, std::int32_t maxGoldPrice,
                            std::function<void(const Currencies& offer)> accepted, std::function<void()> declined) {
    if (!GameState::CanShowMoreCashGold(refusal.missing) || popups == nullptr) {
        engine::Log::Error("Missing currencies is not supported for currency '" + refusal.missing.ToString() + "'.");
        if (declined) declined();
        return;
    }
    auto request = std::make_shared<MoreCashGoldPopupRequest>(
        refusal.price, maxGoldPrice, true,
        [accepted = std::move(accepted), declined = std::move(declined)](bool success, const Currencies& offer) {
            if (success) {
                if (accepted) accepted(offer);
            } else if (declined) {
                declined();
            }
        });
    // The command pays the offer itself (or refuses it): the popup only lets the player choose.
    request->SetCallerPays(true);
    popups->RequestPopup(request);
}

}  // namespace kor
