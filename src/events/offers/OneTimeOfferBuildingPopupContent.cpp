/*
 * Shows an offer's two prices and plays the change from one to the other. Initialize copies the
 * prices and puts the view in its starting state; AnimateInRoutine then strikes the usual price,
 * pauses, counts down and shows the badge, while StopAnimation returns to the start. Buying is
 * passed to the offer, which answers through callbacks.
 */
#include "events/offers/OneTimeOfferBuildingPopupContent.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "buildings/image/BuildingImage.h"
#include "economy/properties/BuildingProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "events/offers/OneTimeOfferBuilding.h"
#include "localization/Localization.h"

namespace kor {

void OneTimeOfferBuildingPopupContent::SetParts(const Parts& parts) {
    _picture = parts.Picture;
    _name = parts.Name;
    _normalPrice = parts.NormalPrice;
    _strike = parts.Strike;
    _price = parts.Price;
}

void OneTimeOfferBuildingPopupContent::Initialize(OneTimeOfferBuilding& offer, Action purchaseStarted, Action close,
                                                  Action purchaseCancelled) {
    // Clears the strike and badge of an earlier showing. It also writes the old _normal, which
    // SetPrice below replaces.
    StopAnimation();
    _offer = &offer;
    _purchaseStarted = std::move(purchaseStarted);
    _close = std::move(close);
    _purchaseCancelled = std::move(purchaseCancelled);
    // Copied once, so the labels and the count run between fixed whole numbers.
    _normal = Decimal::Truncate(offer.NormalPrice());
    _discounted = Decimal::Truncate(offer.DiscountedPrice());
    // With no building selected, the picture and name keep what they had.
    if (const BuildingProperties* building = offer.GetBuildingProperties()) {
        if (BuildingImage* picture = _picture.Get())
            picture->Initialize(*building, MaterialType::UIClip, BuildingImage::DefaultMaxImageWidth);
        if (LocalizedText* name = _name.Get()) name->SetLocalizedString(building->LocalizedName());
    }
    if (engine::Text* normal = _normalPrice.Get()) normal->SetText(Localization::Integer(_normal)->Translate());
    SetPrice(_normal);
    SetBadgeText(offer.CurrentDiscountPercentage());
}

void OneTimeOfferBuildingPopupContent::OnBuyClicked() {
    if (_offer == nullptr) return;
    // Runs before Purchase, since the answer may arrive inside that call and must not come ahead
    // of the start.
    if (_purchaseStarted) _purchaseStarted();
    _offer->Purchase(
        [close = _close] {
            if (close) close();
        },
        [cancelled = _purchaseCancelled] {
            if (cancelled) cancelled();
        });
}

engine::Routine OneTimeOfferBuildingPopupContent::AnimateInRoutine() {
    co_yield Strike(_strike);
    co_yield engine::WaitForSeconds(PauseSeconds);
    // The price runs down from the usual one to the offer's.
    const std::int64_t from = _normal.ToInt64();
    const std::int64_t to = _discounted.ToInt64();
    // Halfway from 1000 to 650, at 0.3 of 0.6 seconds, k is 0.5 and the price shows 1000 - 175 =
    // 825.
    for (float t = 0; t < CountSeconds; t += engine::Time::DeltaTime()) {
        const double k = std::clamp(static_cast<double>(t / CountSeconds), 0.0, 1.0);
        SetPrice(Decimal(from + static_cast<std::int64_t>(static_cast<double>(to - from) * k)));
        co_yield engine::NextFrame();
    }
    // The loop ends without a step at k = 1, so the exact final price is set here.
    SetPrice(_discounted);
    ShowBadge(true);
    co_yield PopBadge();
}

// Resets only what is shown; it does not end a running AnimateInRoutine, which would go on writing
// the price.
void OneTimeOfferBuildingPopupContent::StopAnimation() {
    ResetStrike(_strike.Get());
    ShowBadge(false);
    SetPrice(_normal);
}

void OneTimeOfferBuildingPopupContent::SetPrice(const Decimal& value) {
    if (engine::Text* price = _price.Get()) price->SetText(Localization::Integer(value)->Translate());
}

std::string OneTimeOfferBuildingPopupContent::NormalPriceText() const {
    const engine::Text* text = _normalPrice.Get();
    return text != nullptr ? text->GetText() : std::string();
}

std::string OneTimeOfferBuildingPopupContent::PriceText() const {
    const engine::Text* text = _price.Get();
    return text != nullptr ? text->GetText() : std::string();
}

}  // namespace kor
