/*
 * Lays out and fills one row that reads "amount, icon, amount, icon" for the two sides of a
 * conversion. Create places the four parts by fractions of the row, and Initialize sends each side
 * through the same Show, which tolerates a missing text or icon.
 */
#include "buildings/conversion/CurrencyConversionLine.h"

#include <string>

#include "currency/Currencies.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "localization/Localization.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

namespace {

// An amount or its currency's picture across a stretch of the line.
LocalizedText& CreateAmount(const std::string& name, engine::GameObject& line, float from, float to) {
    // Right alignment makes the digits end next to the icon that follows, whatever their number.
    return kit::Label::Localized(name, line, {from, 0.1f}, {to, 0.9f}, 28, engine::TextAnchor::MiddleRight,
                                 kit::Palette::White);
}

engine::Image& CreateIcon(const std::string& name, engine::GameObject& line, float from, float to) {
    return kit::Icon::Create(name, line, {from, 0.1f}, {to, 0.9f});
}

}  // namespace

CurrencyConversionLine::CurrencyConversionLine(LocalizedText* fromText, engine::Image* fromIcon, LocalizedText* toText,
                                               engine::Image* toIcon)
    : _fromText(fromText), _fromIcon(fromIcon), _toText(toText), _toIcon(toIcon) {
    SetReceivesFrameCalls(false);
}

CurrencyConversionLine& CurrencyConversionLine::Create(engine::Transform& parent) {
    engine::GameObject& row =
        kit::Element::Create("CurrencyConversionLine", parent.GetGameObject(), {0, 0}, {1, 1}).GetGameObject();
    // The target half repeats the source half shifted by 0.5 of the width: text 0.02 to 0.3
    // becomes 0.52 to 0.8, icon 0.32 to 0.46 becomes 0.82 to 0.96. Move both together to keep the
    // row even.
    LocalizedText& fromText = CreateAmount("FromText", row, 0.02f, 0.3f);
    engine::Image& fromIcon = CreateIcon("FromIcon", row, 0.32f, 0.46f);
    LocalizedText& toText = CreateAmount("ToText", row, 0.52f, 0.8f);
    engine::Image& toIcon = CreateIcon("ToIcon", row, 0.82f, 0.96f);
    return row.AddComponent<CurrencyConversionLine>(&fromText, &fromIcon, &toText, &toIcon);
}

void CurrencyConversionLine::Initialize(const Currencies& fromCurrencies, const Currencies& toCurrencies) {
    Show(fromCurrencies, _fromText.Get(), _fromIcon.Get());
    Show(toCurrencies, _toText.Get(), _toIcon.Get());
}

void CurrencyConversionLine::Show(const Currencies& currencies, LocalizedText* text, engine::Image* icon) {
    // Further currencies on a side are not shown.
    const Currency first = currencies.GetCurrency(0);
    if (text != nullptr) text->SetLocalizedString(Localization::Integer(first.Value()));
    // The amount is already set here, so a line without an icon still shows its number.
    if (icon == nullptr) return;
    const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
    // Without the sprite collection the icon is given null, which replaces the picture of an
    // earlier conversion instead of leaving it beside the new amount.
    icon->SetSprite(sprites == nullptr ? nullptr : sprites->GetCurrencySprite(first, CurrencySpriteSize::Smallest));
}

}  // namespace kor
