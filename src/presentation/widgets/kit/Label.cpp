#include "presentation/widgets/kit/Label.h"

#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/styles/TextStyleView.h"

namespace kor::kit {

engine::Text& Label::Plain(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax, int fontSize, engine::TextAnchor alignment, engine::Color color) {
    return AddTo(Element::Create(name, parent, anchorMin, anchorMax).GetGameObject(), fontSize, alignment, color);
}

engine::Text& Label::AddTo(engine::GameObject& element, int fontSize, engine::TextAnchor alignment,
                           engine::Color color) {
    auto& text = element.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    return text;
}

LocalizedText& Label::Localize(engine::Text& label) {
    auto& localized = label.GetGameObject().AddComponent<LocalizedText>();
    localized.SetTextField(&label);
    return localized;
}

LocalizedText& Label::Localized(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, int fontSize, engine::TextAnchor alignment,
                                engine::Color color, TextStyleType style) {
    LocalizedText& localized = Localize(Plain(name, parent, anchorMin, anchorMax, fontSize, alignment, color));
    if (style != TextStyleType::None) localized.GetGameObject().AddComponent<TextStyleView>(style);
    return localized;
}

engine::Outline& Label::Outline(engine::Text& label, engine::Color color, engine::Vector2 distance) {
    auto& outline = label.GetGameObject().AddComponent<engine::Outline>();
    outline.SetEffectColor(color);
    outline.SetEffectDistance(distance);
    return outline;
}

}  // namespace kor::kit
