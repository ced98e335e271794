/*
 * Displays one day of the streak and passes on its collect click. Show is the single place that
 * sets the content: it stores the day, state and callback, then updates each part that exists,
 * switching parts off as well as on so that an item can be shown again in another state.
 * OnCollectClicked relies on the state and callback stored by the latest Show.
 */
#include "events/daily/DailyRewardItem.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "localization/Localization.h"

namespace kor {

void DailyRewardItem::SetParts(const Parts& parts) {
    _panel = parts.Panel;
    _icon = parts.Icon;
    _currencyImage = parts.CurrencyImage;
    _dayLabel = parts.DayLabel;
    _amountLabel = parts.AmountLabel;
    _raysTweener = parts.RaysTweener;
    _pulseTweener = parts.PulseTweener;
    _todayBanner = parts.TodayBanner;
    _checkmark = parts.Checkmark;
    _collectButton = parts.CollectButton;
    _backgroundButton = parts.BackgroundButton;
}

void DailyRewardItem::Show(const DailyRewardItemStyle& style, std::int32_t dayIndex, ILocalizedStringPtr amount,
                           ItemState state, Callback<void()> collectCallback) {
    _dayIndex = dayIndex;
    _state = state;
    _collectCallback = std::move(collectCallback);
    const bool active = state == ItemState::Active;
    // A style without a sprite leaves the image with the picture it already has; the icon and
    // currency image below follow the same rule.
    if (engine::Image* panel = _panel.Get(); panel != nullptr && style.PanelSprite != nullptr) panel->SetSprite(style.PanelSprite);
    if (engine::Image* icon = _icon.Get(); icon != nullptr && style.IconSprite != nullptr) icon->SetSprite(style.IconSprite);
    if (engine::Image* currency = _currencyImage.Get(); currency != nullptr && style.CurrencySprite != nullptr)
        currency->SetSprite(style.CurrencySprite);
    // The index counts from zero and the label from one, so index 0 reads as day 1.
    if (LocalizedText* day = _dayLabel.Get())
        day->SetLocalizedString(Localization::Format(Localization::Key("day_x"), {Localization::Integer(dayIndex + 1)}));
    if (LocalizedText* text = _amountLabel.Get()) text->SetLocalizedString(std::move(amount));
    if (engine::GameObject* banner = _todayBanner.Get()) banner->SetActive(active);
    if (engine::GameObject* check = _checkmark.Get()) check->SetActive(state == ItemState::Collected);
    // Collected hides the button, Inactive shows it without letting it be pressed, and Active
    // allows the press.
    if (engine::Button* collect = _collectButton.Get()) {
        collect->GetGameObject().SetActive(state != ItemState::Collected);
        collect->SetInteractable(active);
    }
    if (engine::Button* background = _backgroundButton.Get()) background->SetInteractable(active);
    // The rays glow behind today's day only.
    if (tweening::Tweener* rays = _raysTweener.Get()) rays->GetGameObject().SetActive(active);
    // The rays' object was switched on just above, before its tween starts here. In the other
    // states both tweens are stopped and reset, so a day that was active before does not go on
    // pulsing.
    for (const engine::Handle<tweening::Tweener>& handle : {_raysTweener, _pulseTweener}) {
        tweening::Tweener* tweener = handle.Get();
        if (tweener == nullptr) continue;
        if (active) {
            tweener->Play();
        } else {
            tweener->StopAndReset(false);
        }
    }
}

void DailyRewardItem::OnCollectClicked() {
    // Both buttons lead here, and the state is checked again, so a click delivered on a day that
    // is not active does nothing. The state does not change here; that takes another Show.
    if (_state != ItemState::Active) return;
    if (_collectCallback) _collectCallback();
}

bool DailyRewardItem::IsGlowing() const {
    const tweening::Tweener* rays = _raysTweener.Get();
    // Reads the tween's playback, not whether the rays' object is active; without rays the answer
    // is false.
    return rays != nullptr && rays->IsPlaying();
}

}  // namespace kor
