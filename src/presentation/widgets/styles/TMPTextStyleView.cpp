/*
 * Applies a font material by setting the label's colour and then bringing two effect components in
 * line with it. Each effect is added when a material first needs it, updated while later ones do,
 * and destroyed when one does not. The handles remember which effects belong to this view.
 */
#include "presentation/widgets/styles/TMPTextStyleView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "presentation/widgets/styles/TMPTextStyleAssetCollection.h"

namespace kor {

engine::Text* TMPTextStyleView::Label() {
    // Looked up on first use and again whenever the handle is empty, so a style can be applied
    // before Start.
    if (!_text) _text = GetComponent<engine::Text>();
    return _text.Get();
}

void TMPTextStyleView::Start() { ApplyStyle(_initialTextStyle); }

void TMPTextStyleView::ApplyStyle(TMPTextStyleType style) {
    if (style == TMPTextStyleType::None) return;
    const TMPTextStyleAssetCollection* collection = TMPTextStyleAssetCollection::Instance();
    const TMPTextStyle* textStyle = collection != nullptr ? collection->GetAsset(style) : nullptr;
    if (textStyle == nullptr) {
        engine::Log::Error("No font material " +
                           enum_names::Format(EnumNames<TMPTextStyleType>::Members, false, static_cast<std::int64_t>(style)) +
                           " for " + GetGameObject().Name());
        return;
    }
    ApplyStyle(*textStyle);
}

void TMPTextStyleView::ApplyStyle(const TMPTextStyle& textStyle) {
    const TextMaterial& material = textStyle.Material();
    if (engine::Text* label = Label()) label->SetColor(material.FaceColor);
    if (material.OutlineWidth > 0) {
        if (!_outline) _outline = &GetGameObject().AddComponent<engine::Outline>();
        // The one width serves both axes, so 2 becomes a distance of {2, 2}.
        _outline->SetEffectColor(material.OutlineColor);
        _outline->SetEffectDistance({material.OutlineWidth, material.OutlineWidth});
    } else if (engine::Outline* outline = _outline.Get()) {
        engine::Object::Destroy(outline);
        // Clearing the handle makes the next outlined material add a new outline instead of
        // reusing the destroyed one.
        _outline = nullptr;
    }
    // The underlay's alpha decides, not its offset: a clear colour removes the effect even when an
    // offset is set.
    if (material.UnderlayColor.a > 0) {
        if (!_underlay) _underlay = &GetGameObject().AddComponent<engine::Shadow>();
        _underlay->SetEffectColor(material.UnderlayColor);
        _underlay->SetEffectDistance(material.UnderlayOffset);
    } else if (engine::Shadow* underlay = _underlay.Get()) {
        engine::Object::Destroy(underlay);
        _underlay = nullptr;
    }
}

}  // namespace kor
