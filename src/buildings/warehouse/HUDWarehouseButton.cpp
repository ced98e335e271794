/*
 * Keeps two numbers for the badge: the one drawn now and the one it rolls towards. A removal
 * reaches the target through the warehouse's event, an arrival through
 * FlyingCurrencyFinishedPlaying, and each drawn value passes through UpdateValue, which redraws
 * the badge. Initialize subscribes and sets both numbers to the warehouse's count; Release ends
 * the subscription.
 */
#include "buildings/warehouse/HUDWarehouseButton.h"

#include <memory>

#include "buildings/BuildingWarehouseManager.h"
#include "buildings/warehouse/BuildingWarehousePopupRequest.h"
#include "engine/core/GameObject.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

void HUDWarehouseButton::Initialize(PopupManager& popupManager, BuildingWarehouseManager& warehouse) {
    // Drops an earlier subscription first, so a second Initialize does not count each removal
    // twice.
    Release();
    _popupManager = &popupManager;
    _warehouse = &warehouse;
    HUDCurrencyTweenHelper::Initialize();
    _warehouse->WarehouseBuildingRemovedEvent += decltype(_warehouse->WarehouseBuildingRemovedEvent)::Handler::Bind(
        this, &HUDWarehouseButton::OnWarehouseBuildingRemoved);
    _endValue = Decimal(_warehouse->AllBuildingsCount());
    StopTweening();
    if (_firstTimeBadgeRoot != nullptr) _firstTimeBadgeRoot->SetActive(false);
    UpdateValue(_endValue);
    SetActiveTweener(_iconTweener.Get());
}

void HUDWarehouseButton::Release() {
    // A null warehouse means nothing is subscribed, so OnDestroy may follow an explicit Release.
    if (_warehouse == nullptr) return;
    _warehouse->WarehouseBuildingRemovedEvent -= decltype(_warehouse->WarehouseBuildingRemovedEvent)::Handler::Bind(
        this, &HUDWarehouseButton::OnWarehouseBuildingRemoved);
    _warehouse = nullptr;
}

void HUDWarehouseButton::OnDestroy() {
    Release();
    HUDCurrencyTweenHelper::OnDestroy();
}

void HUDWarehouseButton::OnClicked() {
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<BuildingWarehousePopupRequest>());
}

void HUDWarehouseButton::SetFirstTimeBadgeShown(bool shown) {
    if (_firstTimeBadgeRoot != nullptr) _firstTimeBadgeRoot->SetActive(shown);
    UpdateCountBadge();
}

void HUDWarehouseButton::FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency, bool animateHudElement) {
    ReceiveAmount(earnedCurrency, animateHudElement, _currentValue, _endValue);
}

// A building taken out leaves at once: nothing flies back.
void HUDWarehouseButton::OnWarehouseBuildingRemoved(std::int32_t oldCount, std::int32_t newCount) {
    // Moves the target by the difference, since newCount may include buildings still in flight.
    // With 5 stored and one flying the target is 4; a removal (5 to 4) makes it 3, and the landing
    // brings it to 4.
    _endValue = _endValue + Decimal(newCount - oldCount);
    TweenTo(_currentValue, _endValue);
}

void HUDWarehouseButton::UpdateValue(const Decimal& value) {
    _currentValue = value;
    UpdateCountBadge();
}

bool HUDWarehouseButton::CountBadgeShown() const {
    const bool firstTime = _firstTimeBadgeRoot != nullptr && _firstTimeBadgeRoot->ActiveSelf();
    // Above 0.5 the rounded number is at least 1, so a badge rolling down to nothing hides instead
    // of showing 0.
    return _currentValue.ToDouble() > 0.5 && !firstTime;
}

void HUDWarehouseButton::UpdateCountBadge() {
    _countBadge.Show(Decimal::Round(_currentValue, MidpointRounding::AwayFromZero).ToInt64(), CountBadgeShown());
}

}  // namespace kor
