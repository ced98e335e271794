// A currency's icon with its amount, as popups and store items show a price or a reward. The
// levels of a level-up reward read as a count of levels; every other currency as a whole number.
#pragma once

#include "currency/Currency.h"
#include "currency/CurrencyType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "foundation/values/Decimal.h"
#include "localization/ILocalizedString.h"
#include "localization/LocalizedText.h"
#include "presentation/CurrencySpriteSize.h"

namespace kor {

class CurrencyView : public engine::Component {
public:
    // The plural key of a level-up reward's count.
    static constexpr const char* LevelsKey = "iap.title.levels";

    CurrencyView() { SetReceivesFrameCalls(false); }

    // Scene side (not owned; either part may be absent).
    void SetParts(LocalizedText* amountText, engine::Image* icon, CurrencySpriteSize size) {
        _amountText = amountText;
        _icon = icon;
        _size = size;
    }

    void Initialize(const Currency& currency) { Initialize(currency.ToCurrencyType(), currency.Value()); }
    // The amount text and the icon of the type in the view's size.
    virtual void Initialize(CurrencyType type, const Decimal& value);

    LocalizedText* AmountText() const { return _amountText.Get(); }

    // How the view writes an amount of the type.
    static ILocalizedStringPtr AmountOf(CurrencyType type, const Decimal& value);

protected:
    void SetAmountText(ILocalizedStringPtr text) const;

private:
    engine::Handle<LocalizedText> _amountText;
    engine::Handle<engine::Image> _icon;
    CurrencySpriteSize _size = CurrencySpriteSize::Medium;
};

}  // namespace kor
