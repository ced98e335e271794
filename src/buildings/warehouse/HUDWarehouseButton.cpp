#include "buildings/warehouse/HUDWarehouseButton.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "buildings/BuildingWarehouseManager.h"
#include "buildings/warehouse/BuildingWarehousePopupRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "presentation/localization/Localization.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

void HUDWarehouseButton::Initialize(PopupManager& popupManager, BuildingWarehouseManager& warehouse) {
    Release();
    _popupManager = &popupManager;
    _warehouse = &warehouse;
    _warehouse->WarehouseBuildingAddedEvent +=
        decltype(_warehouse->WarehouseBuildingAddedEvent)::Handler::Bind(this, &HUDWarehouseButton::OnWarehouseBuildingAdded);
    _warehouse->WarehouseBuildingRemovedEvent += decltype(_warehouse->WarehouseBuildingRemovedEvent)::Handler::Bind(
        this, &HUDWarehouseButton::OnWarehouseBuildingRemoved);
    _endValue = static_cast<float>(_warehouse->AllBuildingsCount());
    _tweening = false;
    if (_firstTimeBadgeRoot != nullptr) _firstTimeBadgeRoot->SetActive(false);
    UpdateValue(_endValue);
    if (CurrencyAnimationTarget* target = _currencyAnimationTarget.Get()) target->Initialize(this);
}

void HUDWarehouseButton::Release() {
    if (_warehouse == nullptr) return;
    _warehouse->WarehouseBuildingAddedEvent -=
        decltype(_warehouse->WarehouseBuildingAddedEvent)::Handler::Bind(this, &HUDWarehouseButton::OnWarehouseBuildingAdded);
    _warehouse->WarehouseBuildingRemovedEvent -= decltype(_warehouse->WarehouseBuildingRemovedEvent)::Handler::Bind(
        this, &HUDWarehouseButton::OnWarehouseBuildingRemoved);
    _warehouse = nullptr;
}

void HUDWarehouseButton::OnDestroy() { Release(); }

void HUDWarehouseButton::OnClicked() {
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<BuildingWarehousePopupRequest>());
}

void HUDWarehouseButton::SetFirstTimeBadgeShown(bool shown) {
    if (_firstTimeBadgeRoot != nullptr) _firstTimeBadgeRoot->SetActive(shown);
    UpdateCountBadge();
}

bool HUDWarehouseButton::CountBadgeShown() const {
    const bool firstTime = _firstTimeBadgeRoot != nullptr && _firstTimeBadgeRoot->ActiveSelf();
    return _currentValue > 0.5f && !firstTime;
}

// A stored building lands in the warehouse: one more.
void HUDWarehouseButton::OnWarehouseBuildingAdded(const BuildingProperties&) { TweenTo(_endValue + 1); }

void HUDWarehouseButton::OnWarehouseBuildingRemoved(std::int32_t oldCount, std::int32_t newCount) {
    TweenTo(_endValue + static_cast<float>(newCount - oldCount));
}

void HUDWarehouseButton::FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency, bool) {
    if (earnedCurrency.IsMatchingName("Building")) ++_arrivedIcons;
}

void HUDWarehouseButton::TweenTo(float endValue) {
    _endValue = endValue;
    _tweenFrom = _currentValue;
    _tweenElapsed = 0;
    _tweening = true;
}

void HUDWarehouseButton::Update() {
    if (!_tweening) return;
    _tweenElapsed += engine::Time::DeltaTime();
    const float progress = std::min(1.0f, _tweenElapsed / CountTweenSeconds);
    _tweening = progress < 1.0f;
    UpdateValue(_tweenFrom + (_endValue - _tweenFrom) * progress);
}

void HUDWarehouseButton::UpdateValue(float value) {
    _currentValue = value;
    UpdateCountBadge();
}

void HUDWarehouseButton::UpdateCountBadge() {
    if (_countLabel != nullptr)
        _countLabel->SetText(Localization::Integer(static_cast<std::int32_t>(std::lround(_currentValue)))->Translate());
    if (_countBadge != nullptr) _countBadge->SetActive(CountBadgeShown());
}

}  // namespace kor
