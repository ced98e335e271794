/*
 * Keeps the won sum and lets a counter run after it: the sum changes at once, the display catches
 * up within CountSeconds. Initialize sets the currency that later AddValue calls add to.
 */
#include "events/wheel/WheelOfFortuneWinningsElement.h"

#include "engine/ui/Image.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/tweening/NumberTweenHelper.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

void WheelOfFortuneWinningsElement::Initialize(const Currency& currency) {
    _currency = currency;
    if (engine::Image* icon = _icon.Get()) {
        const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
        icon->SetSprite(sprites != nullptr ? sprites->GetCurrencySprite(currency, CurrencySpriteSize::Medium) : nullptr);
    }
    if (NumberTweenHelper* counter = _counter.Get()) counter->TweenTo(Decimal::One, currency.Value(), CountSeconds);
}

void WheelOfFortuneWinningsElement::AddValue(const Decimal& amount) {
    // Taken before the sum changes, so a win during a count goes on from the number on screen: at
    // 40 of 50, adding 30 counts from 40 to 80.
    const Decimal shown = ShownAmount();
    _currency = Currency(_currency.Name(), _currency.Value() + amount);
    if (NumberTweenHelper* counter = _counter.Get()) counter->TweenTo(shown, _currency.Value(), CountSeconds);
    if (tweening::Tweener* tweener = _scaleTweener.Get()) {
        // Reset first, so a win during a pop starts it afresh.
        tweener->StopAndReset(false);
        tweener->Play();
    }
}

Decimal WheelOfFortuneWinningsElement::ShownAmount() const {
    const NumberTweenHelper* counter = _counter.Get();
    return counter != nullptr ? counter->CurrentValue() : _currency.Value();
}

}  // namespace kor
