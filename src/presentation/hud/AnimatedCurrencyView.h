// A currency view whose amount rolls to each new value (the chest's doubled reward counts up),
// starting from 0 at the first initialisation; without a number tween it shows the value at once.
#pragma once

#include "presentation/hud/CurrencyView.h"
#include "presentation/tweening/NumberTweenHelper.h"

namespace kor {

class AnimatedCurrencyView final : public CurrencyView {
public:
    // Scene side (not owned; optional).
    void SetNumberTweenHelper(NumberTweenHelper* helper) { _numberTweenHelper = helper; }

    void Initialize(CurrencyType type, const Decimal& value) override;
    using CurrencyView::Initialize;
    void UpdateValue(const Decimal& value) { SetText(value); }
    const Decimal& CurrentValue() const { return _currentValue; }

private:
    void SetText(const Decimal& value);

    engine::Handle<NumberTweenHelper> _numberTweenHelper;
    CurrencyType _currency = CurrencyType::Unknown;
    Decimal _currentValue;
};

}  // namespace kor
