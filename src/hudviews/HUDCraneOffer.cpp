/*
 * Shows or hides a group of objects as the manager's offer starts and ends, and runs a coroutine
 * that rewrites the time left. Start and end events, Initialize and OnEnable all lead to
 * OnOfferStarted or OnOfferEnded, which alone start and stop that coroutine. Unsubscribe clears
 * the manager pointer, and the methods that read it return early once it is null.
 */
#include "hudviews/HUDCraneOffer.h"

#include <algorithm>
#include <memory>

#include "events/offers/CraneOfferManager.h"
#include "events/offers/CraneOfferPopupRequest.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

void HUDCraneOffer::Initialize(CraneOfferManager& manager, PopupManager& popupManager) {
    HUDCurrencyTweenHelper::Initialize();
    // Needs the old _manager, so it comes before the assignment; otherwise a second Initialize
    // would leave the handlers on the former manager.
    Unsubscribe();
    _manager = &manager;
    _popupManager = &popupManager;
    manager.OfferStartedEvent += Callback<void(CraneOffer&)>::Bind(this, &HUDCraneOffer::OnOfferStarted);
    manager.OfferEndedEvent += Callback<void()>::Bind(this, &HUDCraneOffer::OnOfferEnded);
    // An offer that began before the subscription is picked up here, since its start event has
    // already passed.
    UpdateShown();
}

void HUDCraneOffer::UpdateShown() {
    if (_manager == nullptr) return;
    CraneOffer* offer = _manager->GetCraneOffer();
    if (offer != nullptr && offer->IsActive())
        OnOfferStarted(*offer);
    else
        OnOfferEnded();
}

// OnOfferStarted starts no coroutine while the object is inactive, so the timer is started here
// when the object is enabled. Before Initialize this does nothing, as the manager is still null.
void HUDCraneOffer::OnEnable() { UpdateShown(); }

void HUDCraneOffer::OnOfferStarted(CraneOffer&) {
    if (engine::GameObject* group = _group.Get()) group->SetActive(true);
    _blinkRed = false;
    if (engine::Text* timer = _timer.Get()) timer->SetColor(TimerNormalColor);
    // An offer can be reported again while its timer runs. Without this stop two loops would tick,
    // and each would flip _blinkRed.
    if (_routine.IsRunning()) StopCoroutine(_routine);
    _routine = {};
    if (GetGameObject().ActiveInHierarchy()) _routine = StartCoroutine(TimerRoutine());
}

void HUDCraneOffer::OnOfferEnded() {
    if (engine::GameObject* group = _group.Get()) group->SetActive(false);
    if (_routine.IsRunning()) StopCoroutine(_routine);
    _routine = {};
}

void HUDCraneOffer::Tick() {
    if (_manager == nullptr || _manager->GetCraneOffer() == nullptr) return;
    const TimeSpan left = _manager->GetCraneOffer()->TimeRemaining();
    engine::Text* timer = _timer.Get();
    if (timer == nullptr) return;
    // A time already past is shown as zero rather than as a negative span.
    timer->SetText(Localization::TimeSpan(left.Ticks() < 0 ? TimeSpan() : left, false)->Translate());
    // The last minute: white first, then red, in turn.
    if (left.TotalSeconds() < BlinkingDurationSeconds) {
        // The colour is set before the flag flips. With 59 seconds left and the flag false the
        // text turns white, a second later red, then white again; at exactly 60 it doesn't blink
        // yet.
        timer->SetColor(_blinkRed ? TimerBlinkColor : TimerNormalColor);
        _blinkRed = !_blinkRed;
    }
}

engine::Routine HUDCraneOffer::TimerRoutine() {
    while (true) {
        Tick();
        // Waits in real time, so the countdown keeps its pace when the game's time scale changes.
        co_yield engine::WaitForSecondsRealtime(1.0f);
    }
}

bool HUDCraneOffer::Shown() const {
    const engine::GameObject* group = _group.Get();
    return group != nullptr && group->ActiveSelf();
}

engine::Color HUDCraneOffer::TimerColor() const {
    const engine::Text* timer = _timer.Get();
    return timer != nullptr ? timer->GetColor() : engine::Color{};
}

std::string HUDCraneOffer::TimerText() const {
    const engine::Text* timer = _timer.Get();
    return timer != nullptr ? timer->GetText() : std::string();
}

void HUDCraneOffer::OnClicked() {
    // The offer can be gone by the time of the tap, and the request below dereferences it.
    if (_popupManager == nullptr || _manager == nullptr || _manager->GetCraneOffer() == nullptr) return;
    _popupManager->RequestPopup(std::make_shared<CraneOfferPopupRequest>(*_manager->GetCraneOffer()));
}

void HUDCraneOffer::UpdateValue(const Decimal& /*value*/) {}

void HUDCraneOffer::Unsubscribe() {
    if (_manager == nullptr) return;
    _manager->OfferStartedEvent -= Callback<void(CraneOffer&)>::Bind(this, &HUDCraneOffer::OnOfferStarted);
    _manager->OfferEndedEvent -= Callback<void()>::Bind(this, &HUDCraneOffer::OnOfferEnded);
    _manager = nullptr;
}

void HUDCraneOffer::OnDestroy() {
    Unsubscribe();
    HUDCurrencyTweenHelper::OnDestroy();
}

}  // namespace kor
