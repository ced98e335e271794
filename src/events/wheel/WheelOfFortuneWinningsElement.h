// One line of the wheel of fortune's winnings panel: a currency's icon and the sum won of it while
// the popup is open, counting up from 1 when it appears and from the shown sum to the new one at
// each further win, with a pop of its scale.
#pragma once

#include "currency/Currency.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "foundation/values/Decimal.h"
#include "presentation/tweening/NumberTweenHelper.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class WheelOfFortuneWinningsElement final : public engine::Component {
public:
    static constexpr float CountSeconds = 0.6f;

    // Scene side (not owned; the tweener may be null).
    void SetParts(engine::Image* icon, NumberTweenHelper* counter, tweening::Tweener* scaleTweener) {
        _icon = icon;
        _counter = counter;
        _scaleTweener = scaleTweener;
    }

    // Shows the currency's icon and counts from 1 up to its amount.
    void Initialize(const Currency& currency);
    // Counts from the shown sum up to the sum with `amount`, popping the line.
    void AddValue(const Decimal& amount);

    const Currency& Won() const { return _currency; }
    // The sum the counter shows now (it reaches Won once it has run).
    Decimal ShownAmount() const;

private:
    engine::Handle<engine::Image> _icon;
    engine::Handle<NumberTweenHelper> _counter;
    engine::Handle<tweening::Tweener> _scaleTweener;
    Currency _currency = Currency::Invalid;
};

}  // namespace kor
