#include "presentation/hud/HUDRegionCurrencyElement.h"

#include "engine/core/GameObject.h"

namespace kor {

void HUDRegionCurrencyElement::SetHudCurrencyTweenHelper(HUDCurrencyTweenHelper* helper) {
    const auto handler = HUDCurrencyTweenHelper::FlyingCurrencyPlayingChangedEventHandler::Bind(
        this, &HUDRegionCurrencyElement::OnFlyingCurrencyPlayingChanged);
    if (HUDCurrencyTweenHelper* old = _hudCurrencyTweenHelper.Get()) old->FlyingCurrencyPlayingChangedEvent.Remove(handler);
    _hudCurrencyTweenHelper = helper;
    if (helper != nullptr) helper->FlyingCurrencyPlayingChangedEvent.Add(handler);
}

void HUDRegionCurrencyElement::UpdateVisibility() {
    // Until its region first shows or hides it, the counter keeps the look the scene gave it.
    if (!RegionSet()) return;
    const HUDCurrencyTweenHelper* helper = _hudCurrencyTweenHelper.Get();
    GetGameObject().SetActive((helper != nullptr && helper->FlyingCurrenciesPlaying() > 0) || RegionShowing());
}

}  // namespace kor
