/*
 * Dresses a reward row's item for one piece of chest content: Initialize picks the picture's width
 * limit, switches the price and the particles on or off, and then hands the data to the base item.
 * The price and particles are looked up through their handles at each use, so a missing one just
 * leaves its part out.
 */
#include "events/chests/TreasureChestRewardItem.h"

#include "engine/core/GameObject.h"
#include "events/chests/TreasureChestView.h"
#include "presentation/hud/CurrencyView.h"

namespace kor {

void TreasureChestRewardItem::SetExtras(CurrencyView* price, engine::GameObject* particles) {
    _price = engine::Handle<CurrencyView>(price);
    _particles = engine::Handle<engine::GameObject>(particles);
}

void TreasureChestRewardItem::Initialize(const RewardItemData& data) {
    const bool building = data.Building != nullptr;
    // Set before the base Initialize runs, so that MaxImageWidth() already answers for this data
    // there.
    _maxImageWidth = building ? BuildingMaxImageWidth : CurrencyMaxImageWidth;
    if (CurrencyView* price = _price.Get()) {
        // Both conditions count: a currency item hides the price view even when its data carries a
        // valid price.
        const bool shown = building && data.Price.IsValid();
        price->GetGameObject().SetActive(shown);
        if (shown) price->Initialize(data.Price);
    }
    if (engine::GameObject* particles = _particles.Get()) particles->SetActive(TreasureChestView::IsLandmark(data));
    RewardItem::Initialize(data);
}

bool TreasureChestRewardItem::PriceShown() const {
    const CurrencyView* price = _price.Get();
    return price != nullptr && price->GetGameObject().ActiveSelf();
}

bool TreasureChestRewardItem::ParticlesShown() const {
    const engine::GameObject* particles = _particles.Get();
    return particles != nullptr && particles->ActiveSelf();
}

}  // namespace kor
