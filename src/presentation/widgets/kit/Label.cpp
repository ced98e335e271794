/*
 * Builds text elements in layers: Plain makes the element and AddTo puts the text on it, while
 * Title and Localized start from Plain and add their extras to the same object. Settings shared by
 * every label therefore belong in AddTo, and a builder that needs something else overrides it
 * afterwards, as Title does with the fit.
 */
#include "presentation/widgets/kit/Label.h"

#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Skin.h"
#include "presentation/widgets/styles/TextStyleView.h"

namespace kor::kit {

engine::Text& Label::Plain(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax, int fontSize, engine::TextAnchor alignment, engine::Color color) {
    return AddTo(Element::Create(name, parent, anchorMin, anchorMax).GetGameObject(), fontSize, alignment, color);
}

// The smallest font size is cut to a whole number: 26 * 0.6 = 15.6 gives 15. The 0 beside it sets
// no limit on the number of lines.
engine::Text& Label::AddTo(engine::GameObject& element, int fontSize, engine::TextAnchor alignment,
                           engine::Color color) {
    auto& text = element.AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    // No text leaves its box: it shrinks, then wraps onto as many lines as the box holds.
    text.SetFit({static_cast<int>(static_cast<float>(fontSize) * Sizes::MinFontScale), 0});
    return text;
}

engine::Text& Label::Title(const std::string& name, engine::GameObject& panel, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax, int fontSize) {
    // The ribbon loses 8% of the title's width on each side: anchors from 0.1 to 0.9 give an inset
    // of 0.064 and a ribbon from 0.164 to 0.836.
    const float inset = (anchorMax.x - anchorMin.x) * 0.08f;
    // Made before the text, so that as the earlier sibling it is drawn beneath it.
    engine::Image& ribbon =
        Icon::Create(name + "Ribbon", panel, {anchorMin.x + inset, anchorMin.y}, {anchorMax.x - inset, anchorMax.y});
    const bool dressed = Skin::Apply(ribbon, Skin::Get("ribbon"));
    // Without the ribbon picture the title falls back to dark ink with no outline, as white would
    // be hard to read on the cream panel.
    if (!dressed) ribbon.GetGameObject().SetActive(false);
    engine::Text& title =
        Plain(name, panel, anchorMin, anchorMax, fontSize, engine::TextAnchor::MiddleCenter, dressed ? Palette::White : Palette::Ink);
    if (dressed) Outline(title, Palette::OutlineInk, {2, -2});
    // A title stays on one line of the ribbon.
    title.SetFit({title.Fit().MinFontSize, 1});
    return title;
}

LocalizedText& Label::Localize(engine::Text& label) {
    // Each call adds another component, so a label is localized once. The component is pointed at
    // the text on its own object.
    auto& localized = label.GetGameObject().AddComponent<LocalizedText>();
    localized.SetTextField(&label);
    return localized;
}

LocalizedText& Label::Localized(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, int fontSize, engine::TextAnchor alignment,
                                engine::Color color, TextStyleType style) {
    LocalizedText& localized = Localize(Plain(name, parent, anchorMin, anchorMax, fontSize, alignment, color));
    // The style sits on the same object as the text, and None adds no component at all.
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
