/*
 * Shows a currency amount as text or as a tween from the last value to the new one; Initialize and
 * UpdateValue both end in SetText, which remembers that value.
 */
#include "presentation/hud/AnimatedCurrencyView.h"

#include "localization/Localization.h"

namespace kor {

void AnimatedCurrencyView::Initialize(CurrencyType type, const Decimal& value) {
    CurrencyView::Initialize(type, value);
    // Must be set before SetText, which picks the format by currency; LevelUp is never tweened.
    _currency = type;
    SetText(value);
}

void AnimatedCurrencyView::SetText(const Decimal& value) {
    if (_currency == CurrencyType::LevelUp) {
        SetAmountText(AmountOf(_currency, value));
    } else if (NumberTweenHelper* helper = _numberTweenHelper.Get()) {
        helper->TweenTo(_currentValue, value);
    } else {
        SetAmountText(Localization::Integer(value));
    }
    _currentValue = value;
}

}  // namespace kor
