/*
 * Fills a chest tile from a chest and its store product, and routes taps to the three actions it
 * was given. A tap on the tile itself picks between keys and store by the player's balance at that
 * moment, while the On... methods each go to one fixed action. For the platinum chest, SetVisible
 * starts and stops an alternation that Update advances with its own clock.
 */
#include "store/shop/RegularChestShopItem.h"

#include <optional>
#include <utility>

#include "analytics/Analytics.h"
#include "economy/state/GameState.h"
#include "engine/core/Time.h"
#include "events/chests/TreasureChest.h"
#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/widgets/InteractableButton.h"
#include "purchases/QuenStoreProduct.h"
#include "store/shop/StorePriceText.h"

namespace kor {

namespace {

// The chest's key price: the first currency of its cost that is not zero.
std::optional<Currency> KeyPriceOf(const TreasureChest& chest) {
    // Entries are tried in the order the cost lists them: 0 of one key followed by 5 of another
    // gives the 5.
    for (const auto& entry : chest.Properties().Cost())
        if (!entry.Value.IsZero()) return Currency(entry.Name, entry.Value);
    return std::nullopt;
}

}  // namespace

void RegularChestShopItem::Initialize(const GameState& gameState, const TreasureChest& treasureChest,
                                      ProductAction onIAPClicked, ChestAction onKeysClicked,
                                      ContentsAction onContentsClicked, const QuenStoreProduct& product) {
    _gameState = &gameState;
    _chest = &treasureChest;
    _product = &product;
    _onIAPClicked = std::move(onIAPClicked);
    _onKeysClicked = std::move(onKeysClicked);
    _onContentsClicked = std::move(onContentsClicked);
    ShopItem::Initialize([this] { ItemClicked(); },
                         StorePriceText::Of(product, _languageCode ? _languageCode() : std::string()));
    if (_parts.Name != nullptr) _parts.Name->SetText(treasureChest.Name()->Translate());
    if (_parts.ChestImage != nullptr && UISpriteAssetCollection::IsAvailable())
        _parts.ChestImage->SetSprite(UISpriteAssetCollection::Instance()->GetChestSprite(treasureChest.ChestType()));
    // A chest whose cost is empty or all zeros leaves the key label and icon as they were.
    if (const std::optional<Currency> keys = KeyPriceOf(treasureChest)) {
        if (_parts.KeyPrice != nullptr) _parts.KeyPrice->SetText(Localization::Integer(keys->Value())->Translate());
        if (_parts.KeyIcon != nullptr && CurrencySpriteAssetCollection::IsAvailable())
            _parts.KeyIcon->SetSprite(
                CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(*keys, CurrencySpriteSize::Smallest));
    }
    if (_parts.PopularChoice != nullptr) _parts.PopularChoice->SetActive(ChestType() == TreasureChestType::Gold);
    if (_parts.Particles != nullptr) _parts.Particles->SetActive(ChestType() == TreasureChestType::Platinum);
    if (_parts.BuildingImage != nullptr) _parts.BuildingImage->SetActive(false);
}

TreasureChestType RegularChestShopItem::ChestType() const {
    // Before Initialize there is no chest; Silver then keeps SetVisible from starting the platinum
    // alternation.
    return _chest != nullptr ? _chest->ChestType() : TreasureChestType::Silver;
}

void RegularChestShopItem::SetVisible(bool visible) {
    ShopItem::SetVisible(visible);
    const bool platinum = ChestType() == TreasureChestType::Platinum;
    if (visible) {
        if (platinum) {
            _alternating = true;
            _iconTime = 0;
        }
        // Affordability is read at each showing, so the button reflects the balance the player has
        // when the tile appears.
        if (_parts.KeyButton != nullptr && _chest != nullptr) _parts.KeyButton->SetInteractable(_chest->CanAfford());
        if (_product != nullptr) Analytics::IAPViewed(_product->Identifier());
    } else if (platinum && _alternating) {
        _alternating = false;
        // The chest shows again when the tile comes back.
        if (_parts.ChestImage != nullptr) _parts.ChestImage->GetGameObject().SetActive(true);
        if (_parts.BuildingImage != nullptr) _parts.BuildingImage->SetActive(false);
    }
}

void RegularChestShopItem::Update() {
    if (!_alternating) return;
    _iconTime += engine::Time::UnscaledDeltaTime();
    if (_iconTime < IconSwapSeconds) return;
    // Subtracting the interval instead of resetting to zero keeps the overshoot: a swap at 2.05 s
    // leaves 0.05 s towards the next one, so the rhythm does not drift with the frame rate.
    _iconTime -= IconSwapSeconds;
    if (_parts.ChestImage == nullptr || _parts.BuildingImage == nullptr) return;
    // The chest's own active state decides the swap, and the building picture gets the opposite,
    // so exactly one of the two is active afterwards.
    const bool chestShown = _parts.ChestImage->GetGameObject().ActiveSelf();
    _parts.ChestImage->GetGameObject().SetActive(!chestShown);
    _parts.BuildingImage->SetActive(chestShown);
}

void RegularChestShopItem::ItemClicked() {
    if (_chest == nullptr || _gameState == nullptr) return;
    if (_gameState->CanAfford(_chest->Properties().Cost())) {
        OnKeysClicked();
    } else {
        OnIAPClicked();
    }
}

void RegularChestShopItem::OnIAPClicked() {
    if (_onIAPClicked && _product != nullptr) _onIAPClicked(*_product);
}

void RegularChestShopItem::OnKeysClicked() {
    if (_onKeysClicked && _chest != nullptr) _onKeysClicked(*_chest);
}

void RegularChestShopItem::OnContentsClicked() {
    if (_onContentsClicked && _chest != nullptr && _product != nullptr) _onContentsClicked(*_chest, *_product);
}

}  // namespace kor
