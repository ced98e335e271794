/*
 * Turns a style type into changes on the label and its effect components. Start applies the
 * initial type; the overload taking a type resolves it through the scene's collection and hands
 * the found style to the other overload, which does the work. That one can also be called
 * directly, without a collection.
 */
#include "presentation/widgets/styles/TextStyleView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "presentation/widgets/styles/TextStyleAssetCollection.h"

namespace kor {

engine::Text* TextStyleView::Label() {
    if (!_text) _text = GetComponent<engine::Text>();
    return _text.Get();
}

void TextStyleView::Start() { ApplyStyle(_initialTextStyle); }

void TextStyleView::ApplyStyle(TextStyleType style) {
    if (style == TextStyleType::None) return;
    const TextStyleAssetCollection* collection = TextStyleAssetCollection::Instance();
    const TextStyle* textStyle = collection != nullptr ? collection->GetAsset(style) : nullptr;
    if (textStyle == nullptr) {
        engine::Log::Error("No text style " +
                           enum_names::Format(EnumNames<TextStyleType>::Members, false, static_cast<std::int64_t>(style)) +
                           " for " + GetGameObject().Name());
        return;
    }
    ApplyStyle(*textStyle);
}

// Each effect is either set or removed, so nothing of the previous style's effects stays behind.
// Without a label, the colour and size are skipped but the effects are still handled.
void TextStyleView::ApplyStyle(const TextStyle& textStyle) {
    if (engine::Text* label = Label()) {
        label->SetColor(textStyle.TextColor());
        label->SetFontSize(textStyle.FontSize());
    }
    if (textStyle.HasShadow()) {
        if (!_shadow) _shadow = &GetGameObject().AddComponent<engine::Shadow>();
        _shadow->SetEffectColor(textStyle.ShadowColor());
        _shadow->SetEffectDistance(textStyle.ShadowSize());
    } else if (engine::Shadow* shadow = _shadow.Get()) {
        engine::Object::Destroy(shadow);
        // Emptied at once, so the next style with a shadow adds a new component instead of writing
        // to the destroyed one.
        _shadow = nullptr;
    }
    if (textStyle.HasOutline()) {
        if (!_outline) _outline = &GetGameObject().AddComponent<engine::Outline>();
        _outline->SetEffectColor(textStyle.OutlineColor());
        _outline->SetEffectDistance(textStyle.OutlineSize());
    } else if (engine::Outline* outline = _outline.Get()) {
        engine::Object::Destroy(outline);
        _outline = nullptr;
    }
}

}  // namespace kor
