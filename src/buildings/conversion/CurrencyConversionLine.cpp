#include "buildings/conversion/CurrencyConversionLine.h"

#include <string>

#include "currency/Currencies.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "localization/Localization.h"

namespace kor {

namespace {

engine::RectTransform& CreateElement(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin,
                                     engine::Vector2 anchorMax) {
    auto& rect = engine::GameObject::Create(name, parent).AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta({0, 0});
    return rect;
}

LocalizedText& CreateAmount(const std::string& name, engine::Transform& parent, float from, float to) {
    engine::RectTransform& rect = CreateElement(name, parent, {from, 0.1f}, {to, 0.9f});
    auto& label = rect.GetGameObject().AddComponent<engine::Text>();
    label.SetFontSize(28);
    label.SetAlignment(engine::TextAnchor::MiddleRight);
    label.SetColor({1, 1, 1});
    label.SetRaycastTarget(false);
    auto& text = rect.GetGameObject().AddComponent<LocalizedText>();
    text.SetTextField(&label);
    return text;
}

engine::Image& CreateIcon(const std::string& name, engine::Transform& parent, float from, float to) {
    engine::RectTransform& rect = CreateElement(name, parent, {from, 0.1f}, {to, 0.9f});
    auto& icon = rect.GetGameObject().AddComponent<engine::Image>();
    icon.SetRaycastTarget(false);
    return icon;
}

}  // namespace

CurrencyConversionLine::CurrencyConversionLine(LocalizedText* fromText, engine::Image* fromIcon, LocalizedText* toText,
                                               engine::Image* toIcon)
    : _fromText(fromText), _fromIcon(fromIcon), _toText(toText), _toIcon(toIcon) {
    SetReceivesFrameCalls(false);
}

CurrencyConversionLine& CurrencyConversionLine::Create(engine::Transform& parent) {
    engine::RectTransform& row = CreateElement("CurrencyConversionLine", parent, {0, 0}, {1, 1});
    LocalizedText& fromText = CreateAmount("FromText", row, 0.02f, 0.3f);
    engine::Image& fromIcon = CreateIcon("FromIcon", row, 0.32f, 0.46f);
    LocalizedText& toText = CreateAmount("ToText", row, 0.52f, 0.8f);
    engine::Image& toIcon = CreateIcon("ToIcon", row, 0.82f, 0.96f);
    return row.GetGameObject().AddComponent<CurrencyConversionLine>(&fromText, &fromIcon, &toText, &toIcon);
}

void CurrencyConversionLine::Initialize(const Currencies& fromCurrencies, const Currencies& toCurrencies) {
    Show(fromCurrencies, _fromText.Get(), _fromIcon.Get());
    Show(toCurrencies, _toText.Get(), _toIcon.Get());
}

void CurrencyConversionLine::Show(const Currencies& currencies, LocalizedText* text, engine::Image* icon) {
    const Currency first = currencies.GetCurrency(0);
    if (text != nullptr) text->SetLocalizedString(Localization::Integer(first.Value()));
    if (icon == nullptr) return;
    const CurrencySpriteAssetCollection* sprites = CurrencySpriteAssetCollection::Instance();
    icon->SetSprite(sprites == nullptr ? nullptr : sprites->GetCurrencySprite(first, CurrencySpriteSize::Smallest));
}

}  // namespace kor
