/*
 * Keeps the tap action and currency name before looking for the image, so both are set even
 * without one; without a sprite collection the image's sprite is cleared.
 */
#include "buildings/icons/IslandVisitingCurrencyGridTileIcon.h"

#include "presentation/CurrencySpriteAssetCollection.h"

namespace kor {

void IslandVisitingCurrencyGridTileIcon::Initialize(ClickAction onClick, const Currency& currency) {
    Init(std::move(onClick));
    _currencyName = currency.Name();
    engine::Image* image = _currencyImage.Get();
    if (image == nullptr) return;
    const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
    image->SetSprite(sprites == nullptr ? nullptr : sprites->GetCurrencySprite(currency, CurrencySpriteSize::Smallest));
}

}  // namespace kor
