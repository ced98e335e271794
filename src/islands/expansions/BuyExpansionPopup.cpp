/*
 * Shows the gold and cash price of one land block and buys the block with the currency chosen. The
 * popup keeps a handle to the expansions and a block index, not the block, and looks the block up
 * when needed. A purchase refused for lack of currency leads to an offer, and accepting it runs
 * the same purchase again with the offer as payment, by which time this popup has closed.
 */
#include "islands/expansions/BuyExpansionPopup.h"

#include "city/commands/BuyLand.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/Log.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "islands/ExpansionBlock.h"
#include "islands/commands/MissingCurrencyOffer.h"
#include "islands/expansions/BuyExpansionPopupRequest.h"
#include "localization/Localization.h"

namespace kor {

// Null when the expansions are gone, so callers must check the result.
ExpansionBlock* BuyExpansionPopup::Block() const {
    KorExpansions* owner = _expansions.Get();
    return owner != nullptr ? owner->GetBlock(_blockIndex.u, _blockIndex.v) : nullptr;
}

void BuyExpansionPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    const std::shared_ptr<BuyExpansionPopupRequest> typed = GetRequest<BuyExpansionPopupRequest>();
    if (!typed) return;
    if (CurrencySpriteAssetCollection::IsAvailable()) {
        const CurrencySpriteAssetCollection& icons = *CurrencySpriteAssetCollection::Instance();
        if (engine::Image* gold = _goldIcon.Get()) gold->SetSprite(icons.GetCurrencySprite(CurrencyType::Gold, CurrencySpriteSize::Medium));
        if (engine::Image* cash = _cashIcon.Get()) cash->SetSprite(icons.GetCurrencySprite(CurrencyType::Cash, CurrencySpriteSize::Medium));
    }
    // Both fields must be set before Block(), which reads them.
    _expansions = typed->Expansions();
    _blockIndex = typed->BlockIndex();
    ExpansionBlock* block = Block();
    if (block == nullptr) return;
    const Currencies price = block->Price();
    if (LocalizedText* gold = _goldPriceText.Get()) gold->SetLocalizedString(Localization::Integer(price.GetValue("Gold")));
    if (LocalizedText* cash = _cashPriceText.Get()) cash->SetLocalizedString(Localization::Integer(price.GetValue("Cash")));
}

void BuyExpansionPopup::BuyWith(std::string_view currency) {
    // The close right after uploads the save: the purchase asks for none of its own.
    Buy(_gameState, _gameStats, _expansions, _blockIndex, std::string(currency), std::nullopt, {});
    // Closes whatever the purchase's outcome was, even when an offer is still open.
    OnCloseClicked();
}

// Uses no popup member: everything arrives as an argument, because the offer's callback runs this
// again after the popup has closed.
void BuyExpansionPopup::Buy(GameState* gameState, GameStats* gameStats, const engine::Handle<KorExpansions>& expansions,
                            GridIndex blockIndex, const std::string& currency, std::optional<Currencies> payment,
                            std::function<void()> requestSave) {
    KorExpansions* owner = expansions.Get();
    CityLand* land = owner != nullptr ? owner->Model() : nullptr;
    if (land == nullptr || gameState == nullptr) return;
    BuyLand purchase(*land,
                     CommandServices{.gameState = gameState, .gameStats = gameStats, .requestSave = std::move(requestSave)},
                     BuyLand::Request{.block = blockIndex, .currency = currency, .payment = std::move(payment)});
    const CommandAnswer answer = purchase.Execute();
    // Success and all other refusals end here; only a lack of currency leads to an offer.
    if (answer.reason != CommandReason::NotEnoughCurrency) return;
    OfferMissingCurrencies(
        gameState, answer, 0,
        [gameState, gameStats, expansions, blockIndex, currency](const Currencies& offer) {
            // The popup has closed by now: the purchase uploads the save itself.
            KorExpansions* island = expansions.Get();
            // The handle is resolved again because the island may have gone while the offer was
            // open; Buy then finds no land and returns. A second refusal for lack of currency
            // opens a new offer.
            Buy(gameState, gameStats, expansions, blockIndex, currency, offer,
                island != nullptr ? island->TileContext().saveUpload : std::function<void()>());
        },
        {});
}

}  // namespace kor
