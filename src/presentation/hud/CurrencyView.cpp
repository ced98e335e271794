/*
 * Fills a label and an icon from a currency type and an amount; a part that is absent is skipped.
 */
#include "presentation/hud/CurrencyView.h"

#include <cstdint>

#include "localization/Localization.h"
#include "presentation/CurrencySpriteAssetCollection.h"

namespace kor {

ILocalizedStringPtr CurrencyView::AmountOf(CurrencyType type, const Decimal& value) {
    if (type != CurrencyType::LevelUp) return Localization::Integer(value);
    const std::int64_t levels = value.ToInt64();
    // For 3 levels the plural key is chosen for 3, and the same 3 is passed as the argument.
    return Localization::Format(Localization::PluralKey(LevelsKey, levels), {Localization::Integer(levels)});
}

void CurrencyView::Initialize(CurrencyType type, const Decimal& value) {
    SetAmountText(AmountOf(type, value));
    // Without the sprite collection the icon's sprite is set to null, so no earlier picture stays.
    if (engine::Image* icon = _icon.Get()) {
        icon->SetSprite(CurrencySpriteAssetCollection::IsAvailable()
                            ? CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(type, _size)
                            : nullptr);
    }
}

void CurrencyView::SetAmountText(ILocalizedStringPtr text) const {
    if (LocalizedText* label = _amountText.Get()) label->SetLocalizedString(std::move(text));
}

}  // namespace kor
