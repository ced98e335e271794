// Base of every counter that receives flying currencies: it initialises its targets with itself as
// receiver, counts the icons on their way plus the bump that follows the last arrival, and plays the
// bump on each arrival. The count stays above 0 from the first start until the bump after the last
// arrival has ended (or been cut short), so a counter hidden by a popup can stay in sight meanwhile.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/values/Decimal.h"
#include "foundation/messaging/Event.h"
#include "presentation/hud/CurrencyAnimationTarget.h"
#include "presentation/hud/ICurrencyAnimationTarget.h"
#include "presentation/tweening/TweenHelper.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class HUDCurrencyTweenHelper : public TweenHelper, public ICurrencyAnimationTarget {
public:
    using FlyingCurrencyPlayingChangedEventHandler = Callback<void(bool isPlaying)>;

    // Scene side: the targets this counter receives through (not owned).
    void AddCurrencyAnimationTarget(CurrencyAnimationTarget& target) { _currencyAnimationTargets.emplace_back(&target); }

    // Initialises every target with this counter as its receiver.
    void Initialize();
    // Chooses the bump; a playing bump that is replaced is stopped, reset and counted as finished.
    void SetActiveTweener(tweening::Tweener* tweener);
    tweening::Tweener* ActiveTweener() const { return _activeTweener.Get(); }

    bool FlyingCurrencyIsPlaying() const { return _flyingCurrenciesPlaying > 0; }
    std::int32_t FlyingCurrenciesPlaying() const { return _flyingCurrenciesPlaying; }
    // Fires FlyingCurrencyPlayingChangedEvent whenever "greater than 0" changes.
    void SetFlyingCurrenciesPlaying(std::int32_t count);

    void FlyingCurrencyStartedPlaying() override;
    // Animated: restarts the bump (an interrupted bump counts as finished). Not animated: nothing.
    // Receivers apply the amount first, then run this.
    void FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency, bool animateHudElement) override;

    Event<void(bool isPlaying)> FlyingCurrencyPlayingChangedEvent;

    // Scene side: the bump the counters of the display play on an arrival, on `icon` (the icon grows
    // a little and settles back within a quarter second).
    static tweening::Tweener& AddBump(engine::GameObject& icon);

protected:
    void OnDestroy() override;
    // The arrival of a counter that shows a number heading for `endValue`: the carried amount joins
    // the end value, the shown number rolls there from `currentValue` when the icon flew (at once when
    // the amount came without a flight), then FlyingCurrencyFinishedPlaying's bump.
    void ReceiveAmount(const Currency& earnedCurrency, bool animateHudElement, const Decimal& currentValue,
                       Decimal& endValue);
    // The first of the targets this counter receives through, or none.
    CurrencyAnimationTarget* FirstCurrencyAnimationTarget() const {
        return _currencyAnimationTargets.empty() ? nullptr : _currencyAnimationTargets.front().Get();
    }

private:
    void OnActiveTweenerFinished(tweening::Tweener& tweener);
    void CountFinished() { SetFlyingCurrenciesPlaying(_flyingCurrenciesPlaying - 1); }

    std::vector<engine::Handle<CurrencyAnimationTarget>> _currencyAnimationTargets;
    engine::Handle<tweening::Tweener> _activeTweener;
    std::int32_t _flyingCurrenciesPlaying = 0;
};

}  // namespace kor
