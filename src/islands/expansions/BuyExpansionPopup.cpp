#include "islands/expansions/BuyExpansionPopup.h"

#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/Log.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "islands/ExpansionBlock.h"
#include "islands/expansions/BuyExpansionPopupRequest.h"
#include "localization/Localization.h"

namespace kor {

namespace {

// The block when it still exists and can be bought now, else none.
ExpansionBlock* BuyableBlock(const engine::Handle<KorExpansions>& expansions, GridIndex blockIndex) {
    KorExpansions* owner = expansions.Get();
    ExpansionBlock* block = owner != nullptr ? owner->GetBlock(blockIndex.u, blockIndex.v) : nullptr;
    if (block == nullptr || block->Unlocked() || !block->CanUnlock()) return nullptr;
    return block;
}

}  // namespace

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
    _expansions = typed->Expansions();
    _blockIndex = typed->BlockIndex();
    ExpansionBlock* block = Block();
    if (block == nullptr) return;
    const Currencies price = block->Price();
    if (LocalizedText* gold = _goldPriceText.Get()) gold->SetLocalizedString(Localization::Integer(price.GetValue("Gold")));
    if (LocalizedText* cash = _cashPriceText.Get()) cash->SetLocalizedString(Localization::Integer(price.GetValue("Cash")));
}

void BuyExpansionPopup::BuyWith(std::string_view currency) {
    ExpansionBlock* block = BuyableBlock(_expansions, _blockIndex);
    if (block != nullptr && _gameState != nullptr) {
        const Currencies toSpend(currency, block->Price().GetValue(currency));
        GameState* gameState = _gameState;
        GameStats* gameStats = _gameStats;
        // Runs at once when the balance covers the price, or later from the more-cash-or-gold popup.
        const auto bought = [expansions = _expansions, blockIndex = _blockIndex, toSpend, gameState, gameStats](
                                bool success, const Currencies& spent) {
            if (!success) return;
            ExpansionBlock* buyable = BuyableBlock(expansions, blockIndex);
            if (buyable == nullptr || !buyable->Unlock(toSpend)) {
                // Bought elsewhere meanwhile, or its island has gone: the payment goes back.
                engine::Log::Warning("The land block " + std::to_string(blockIndex.u) + "," + std::to_string(blockIndex.v) +
                                     " can no longer be bought; the payment is given back");
                gameState->RefundCurrencies(spent);
                return;
            }
            if (gameStats == nullptr) return;
            gameStats->SetNumberOfExpansionsPurchased(gameStats->NumberOfExpansionsPurchased() + 1);
            if (spent.ContainsPositive("Gold")) {
                gameStats->SetNumberOfExpansionsPurchasedWithGold(gameStats->NumberOfExpansionsPurchasedWithGold() + 1);
            } else if (spent.ContainsPositive("Cash")) {
                gameStats->SetNumberOfExpansionsPurchasedWithCash(gameStats->NumberOfExpansionsPurchasedWithCash() + 1);
            }
        };
        _gameState->SpendCurrencies(toSpend, CurrenciesSpentReason::Expansion, GameState::PurchaseCallback(bought));
    }
    OnCloseClicked();
}

}  // namespace kor
