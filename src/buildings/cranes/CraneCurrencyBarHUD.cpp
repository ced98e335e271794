/*
 * Draws the crane counter from two inputs that move separately: the owned value, which flying
 * cranes raise on arrival, and the cranes in use, read from the manager. Both paths end in
 * UpdateValue, which writes the label. The subscription to the manager lasts from Initialize until
 * the next Initialize or OnDestroy.
 */
#include "buildings/cranes/CraneCurrencyBarHUD.h"

#include <algorithm>

#include "buildings/cranes/CraneManager.h"
#include "engine/ui/Text.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/hud/CurrencyAnimationTarget.h"
#include "presentation/hud/HUDRegion.h"
#include "presentation/hud/HUDRegionCurrencyElement.h"
#include "localization/Localization.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

void CraneCurrencyBarHUD::Initialize(CraneManager& craneManager) {
    // Comes first so that a repeated Initialize leaves no handler on the previous manager and does
    // not add a second one to the same manager.
    Unsubscribe();
    _craneManager = &craneManager;
    HUDCurrencyTweenHelper::Initialize();
    _craneManager->BuildCountChangedEvent.Add(
        CraneManager::BuildCountChangedEventHandler::Bind(this, &CraneCurrencyBarHUD::OnBuildCountChanged));
    _endValue = Decimal(_craneManager->MaxBuildCount());
    SetActiveTweener(_iconTweener.Get());
    if (engine::Image* icon = _icon.Get(); icon != nullptr && CurrencySpriteAssetCollection::IsAvailable())
        icon->SetSprite(
            CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(CurrencyType::Crane, CurrencySpriteSize::Medium));
    // Stopped before the value is written, so that a tween from an earlier Initialize does not go
    // on changing the label.
    StopTweening();
    UpdateValue(_endValue);
}

void CraneCurrencyBarHUD::UpdateValue(const Decimal& value) {
    // Stored before the label is checked, because OnBuildCountChanged redraws from this value.
    _currentValue = value;
    LocalizedText* label = _currencyLabel.Get();
    if (label == nullptr) return;
    // With 7 owned and 3 in use the label reads "4/7"; with 5 owned and 6 in use the difference of
    // -1 is raised to 0 and it reads "0/5".
    const std::int64_t owned = value.ToInt64();
    const std::int64_t used = _craneManager != nullptr ? _craneManager->CurrentBuildCount() : 0;
    label->SetLocalizedString(Localization::Format(
        std::string("{0}/{1}"), {Localization::Integer(std::max<std::int64_t>(owned - used, 0)), Localization::Integer(owned)}));
}

void CraneCurrencyBarHUD::FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency, bool animateHudElement) {
    ReceiveAmount(earnedCurrency, animateHudElement, _currentValue, _endValue);
}

// The event's total is ignored because it already includes cranes still flying. If 2 cranes are
// added to 5 while 2 are in use, the label stays "3/5" until they arrive; the use is read afresh
// in UpdateValue.
void CraneCurrencyBarHUD::OnBuildCountChanged(std::int32_t, std::int32_t) { UpdateValue(_currentValue); }

void CraneCurrencyBarHUD::Unsubscribe() {
    // Removal is by a newly bound callback, so object and method must match those added in
    // Initialize.
    if (_craneManager != nullptr)
        _craneManager->BuildCountChangedEvent.Remove(
            CraneManager::BuildCountChangedEventHandler::Bind(this, &CraneCurrencyBarHUD::OnBuildCountChanged));
    _craneManager = nullptr;
}

void CraneCurrencyBarHUD::OnDestroy() {
    // The manager holds a callback bound to this object and must lose it before the object goes.
    Unsubscribe();
    HUDCurrencyTweenHelper::OnDestroy();
}

CraneCurrencyBarHUD& CraneCurrencyBarHUD::Create(engine::GameObject& parent, HUDRegion& region) {
    using kit::Palette;
    engine::GameObject& bar =
        kit::Element::Filled("CraneBar", parent, {0, 1}, {0, 1}, Palette::HudCapsule, {150, 72}, {1161, -48})
            .GetGameObject();
    engine::Image& icon = kit::Icon::At("Icon", bar, {0.0f, 0.5f}, {48, 48}, nullptr, {30, 0});
    tweening::Tweener& bump = AddBump(icon.GetGameObject());
    // In the style of the balances' counters beside it.
    LocalizedText& label =
        kit::Label::Localized("CraneAmount", bar, {0.4f, 0.0f}, {0.94f, 1.0f}, 28, engine::TextAnchor::MiddleRight,
                              Palette::White, TextStyleType::Currency);

    auto& target = bar.AddComponent<CurrencyAnimationTarget>();
    target.SetCurrencyType(CurrencyType::Crane);
    target.SetDestination(icon.GetRectTransform());
    auto& counter = bar.AddComponent<CraneCurrencyBarHUD>();
    counter.AddCurrencyAnimationTarget(target);
    // The parts must be set before Initialize, which reads the tweener, icon and label through
    // their handles.
    counter.SetParts(&bump, &label, &icon);
    counter.SetTweenTime(0.4f);
    // Hidden with the balances, but in sight while cranes fly to it.
    auto& element = bar.AddComponent<HUDRegionCurrencyElement>();
    element.SetHudCurrencyTweenHelper(&counter);
    region.AddElement(element);
    return counter;
}

}  // namespace kor
