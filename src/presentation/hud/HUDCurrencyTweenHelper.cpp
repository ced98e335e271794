/*
 * Keeps a count of icons in flight and running bumps, and raises an event when it becomes positive
 * or stops being so. A start adds one; an animated arrival hands its one over to the bump, which
 * gives it back on finishing. ReceiveAmount is the path for counters with a number: it updates the
 * value first, then runs the arrival. Changes to the count go through SetFlyingCurrenciesPlaying,
 * which compares the state before and after.
 */
#include "presentation/hud/HUDCurrencyTweenHelper.h"

#include "engine/core/GameObject.h"
#include "presentation/tweening/TransformTweenerTracks.h"

namespace kor {

void HUDCurrencyTweenHelper::Initialize() {
    for (const engine::Handle<CurrencyAnimationTarget>& target : _currencyAnimationTargets)
        if (CurrencyAnimationTarget* t = target.Get()) t->Initialize(this);
}

void HUDCurrencyTweenHelper::SetActiveTweener(tweening::Tweener* tweener) {
    tweening::Tweener* current = _activeTweener.Get();
    // Choosing the same tweener again returns early, so its handler isn't added twice and a
    // running bump isn't cut.
    if (current == tweener) return;
    const auto handler = tweening::Tweener::FinishedPlayingEventHandler::Bind(this, &HUDCurrencyTweenHelper::OnActiveTweenerFinished);
    if (current != nullptr) {
        if (current->IsPlaying()) {
            current->StopAndReset(false);
            CountFinished();
        }
        current->FinishedPlaying.Remove(handler);
    }
    _activeTweener = tweener;
    if (tweener != nullptr) tweener->FinishedPlaying.Add(handler);
}

void HUDCurrencyTweenHelper::SetFlyingCurrenciesPlaying(std::int32_t count) {
    const bool wasPlaying = _flyingCurrenciesPlaying > 0;
    _flyingCurrenciesPlaying = count;
    const bool isPlaying = _flyingCurrenciesPlaying > 0;
    // Going from 1 to 2 raises nothing; going from 1 to 0 raises false.
    if (wasPlaying != isPlaying) FlyingCurrencyPlayingChangedEvent.Invoke(isPlaying);
}

void HUDCurrencyTweenHelper::FlyingCurrencyStartedPlaying() { SetFlyingCurrenciesPlaying(_flyingCurrenciesPlaying + 1); }

void HUDCurrencyTweenHelper::FlyingCurrencyFinishedPlaying(const Currency&, bool animateHudElement) {
    if (!animateHudElement) return;
    tweening::Tweener* bump = _activeTweener.Get();
    if (bump == nullptr) {
        // Without a bump the arrival ends at once.
        CountFinished();
        return;
    }
    // With two icons out the count is 2. The first landing starts the bump and leaves 2; a second
    // landing during it counts the cut bump, giving 1, and the end of the restarted bump gives 0.
    if (bump->IsPlaying()) {
        bump->Stop();
        CountFinished();
    }
    bump->Reset(false);
    bump->Play();
}

void HUDCurrencyTweenHelper::ReceiveAmount(const Currency& earnedCurrency, bool animateHudElement,
                                           const Decimal& currentValue, Decimal& endValue) {
    endValue = endValue + earnedCurrency.Value();
    if (animateHudElement) {
        TweenTo(currentValue, endValue);
    } else {
        StopTweening();
        UpdateValue(endValue);
    }
    // The qualified call bypasses a derived override, so an override that calls ReceiveAmount
    // isn't entered again.
    HUDCurrencyTweenHelper::FlyingCurrencyFinishedPlaying(earnedCurrency, animateHudElement);
}

void HUDCurrencyTweenHelper::OnActiveTweenerFinished(tweening::Tweener&) { CountFinished(); }

tweening::Tweener& HUDCurrencyTweenHelper::AddBump(engine::GameObject& icon) {
    auto& scale = icon.AddComponent<tweening::TransformScaleTweenerTrack>();
    scale.SetTrackComponent(&icon.GetTransform());
    scale.SetFrom({1.3f, 1.3f, 1.0f});
    scale.SetTarget({1.0f, 1.0f, 1.0f});
    scale.SetDuration(0.25f);
    auto& tweener = icon.AddComponent<tweening::Tweener>();
    tweener.AddTrack(scale);
    return tweener;
}

void HUDCurrencyTweenHelper::OnDestroy() {
    if (tweening::Tweener* bump = _activeTweener.Get())
        bump->FinishedPlaying.Remove(
            tweening::Tweener::FinishedPlayingEventHandler::Bind(this, &HUDCurrencyTweenHelper::OnActiveTweenerFinished));
    TweenHelper::OnDestroy();
}

}  // namespace kor
