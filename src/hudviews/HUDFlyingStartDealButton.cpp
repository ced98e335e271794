/*
 * Keeps a button's visibility and its countdown in step with the deal manager. Initialize and the
 * manager's event go through OnActiveChanged, which may play the entrance animation and then calls
 * UpdateVisibility; OnEnable calls UpdateVisibility directly, without the animation.
 * UpdateVisibility is the one place that starts the timer coroutine, and it keeps at most one
 * running.
 */
#include "hudviews/HUDFlyingStartDealButton.h"

#include <memory>

#include "events/offers/FlyingStartDealManager.h"
#include "events/offers/FlyingStartDealPopupRequest.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

void HUDFlyingStartDealButton::Initialize(FlyingStartDealManager& manager, PopupManager& popupManager) {
    HUDCurrencyTweenHelper::Initialize();
    Unsubscribe();
    _manager = &manager;
    _popupManager = &popupManager;
    manager.ActiveChangedEvent += Callback<void(bool)>::Bind(this, &HUDFlyingStartDealButton::OnActiveChanged);
    // Passing the current state treats a deal already running like one that has just started,
    // animation included.
    OnActiveChanged(manager.IsActive());
}

void HUDFlyingStartDealButton::OnEnable() { UpdateVisibility(); }

void HUDFlyingStartDealButton::UpdateVisibility() {
    // Visibility rests on CanBeShown, not on the active flag: an active deal that can't be shown
    // still leaves the button hidden.
    const bool shown = _manager != nullptr && _manager->CanBeShown();
    if (engine::GameObject* button = _button.Get()) button->SetActive(shown);
    if (!shown) {
        if (_routine.IsRunning()) StopCoroutine(_routine);
        _routine = {};
    } else if (!_routine.IsRunning() && GetGameObject().ActiveInHierarchy()) {
        // A running timer is left alone, so repeated calls don't add a second loop. If the object
        // is inactive nothing starts, and OnEnable tries again.
        _routine = StartCoroutine(TimerRoutine());
    }
}

void HUDFlyingStartDealButton::OnActiveChanged(bool active) {
    if (active) {
        if (tweening::Tweener* activation = _activation.Get()) {
            // Rewinds first, so an animation cut short or already finished plays from its
            // beginning.
            activation->StopAndReset(false);
            activation->Play();
        }
    }
    UpdateVisibility();
}

engine::Routine HUDFlyingStartDealButton::TimerRoutine() {
    // Unsubscribe sets _manager to null, which also ends this loop at its next pass.
    while (_manager != nullptr) {
        if (engine::Text* timer = _timer.Get()) {
            const TimeSpan left = _manager->TimeLeft();
            timer->SetText(Localization::TimeSpan(left.Ticks() < 0 ? TimeSpan() : left, false)->Translate());
        }
        co_yield engine::WaitForSecondsRealtime(1.0f);
    }
}

bool HUDFlyingStartDealButton::Shown() const {
    const engine::GameObject* button = _button.Get();
    return button != nullptr && button->ActiveSelf();
}

std::string HUDFlyingStartDealButton::TimerText() const {
    const engine::Text* timer = _timer.Get();
    return timer != nullptr ? timer->GetText() : std::string();
}

void HUDFlyingStartDealButton::OnClicked() {
    // Checked again at the tap, because the deal may have stopped being showable since visibility
    // was last updated.
    if (_popupManager == nullptr || _manager == nullptr || !_manager->CanBeShown()) return;
    _popupManager->RequestPopup(std::make_shared<FlyingStartDealPopupRequest>(*_manager));
}

// The button counts nothing.
void HUDFlyingStartDealButton::UpdateValue(const Decimal& /*value*/) {}

void HUDFlyingStartDealButton::Unsubscribe() {
    if (_manager == nullptr) return;
    _manager->ActiveChangedEvent -= Callback<void(bool)>::Bind(this, &HUDFlyingStartDealButton::OnActiveChanged);
    _manager = nullptr;
}

void HUDFlyingStartDealButton::OnDestroy() {
    Unsubscribe();
    if (_routine.IsRunning()) StopCoroutine(_routine);
    HUDCurrencyTweenHelper::OnDestroy();
}

}  // namespace kor
