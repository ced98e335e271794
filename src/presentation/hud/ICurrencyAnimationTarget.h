// A receiver of flying currencies (a counter of the heads-up display, the crane bar, a button): it
// hears when an icon leaves for it and when an amount arrives, by flight or delivered at once.
#pragma once

#include "currency/Currency.h"

namespace kor {

class ICurrencyAnimationTarget {
public:
    virtual ~ICurrencyAnimationTarget() = default;

    // One icon has left for this receiver.
    virtual void FlyingCurrencyStartedPlaying() = 0;
    // An icon has arrived carrying the currency (animateHudElement true), or the amount is delivered
    // without a flight (false).
    virtual void FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency, bool animateHudElement) = 0;
};

}  // namespace kor
