/*
 * Assembles a button from an element, a face image, an interactable control and an optional label,
 * and returns pointers to these parts. Create builds them in dependency order, since SetFace does
 * nothing until both face and control exist. SetFace can be called again later to exchange the
 * pictures; it resets the transition and the pressed tint before choosing between tint and sprite
 * swap.
 */
#include "presentation/widgets/kit/Button.h"

#include <utility>

#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/InteractableButtonComponent.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/Skin.h"

namespace kor::kit {

Button Button::Create(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor, engine::Vector2 size,
                      engine::Color color, std::function<void()> onClick, const Options& options) {
    Button parts;
    parts.Object = &Element::At(name, parent, anchor, size, options.anchoredPosition).GetGameObject();
    parts.Face = &parts.Object->AddComponent<engine::Image>();
    parts.Face->SetColor(color);
    Skin::Apply(*parts.Face, Skin::ButtonFace(color, options.round));
    parts.Control = &parts.Object->AddComponent<InteractableButton>();
    // Null keeps the normal picture applied just above; only the pressed one is added.
    parts.SetFace(nullptr, Skin::PressedButtonFace(color, options.round));
    if (options.greyWhenDisabled) InteractableButtonMaterial::GreyWhenDisabled(*parts.Control, *parts.Face);
    // An empty function is not registered, so a click never calls an empty target.
    if (onClick) parts.Control->OnClick().AddListener(std::move(onClick));
    if (!options.label) return parts;
    parts.Label = &Label::Plain("Label", *parts.Object, {0, 0}, {1, 1}, options.fontSize,
                                engine::TextAnchor::MiddleCenter, Palette::White);
    if (options.localized) {
        parts.Localized = &Label::Localize(*parts.Label);
        if (options.key != nullptr) parts.Localized->SetLocalizedString(Localization::Key(options.key));
    } else if (options.key != nullptr) {
        // Translated once, here: without a LocalizedText this label does not follow a later change
        // of language.
        parts.Label->SetText(Localization::Key(options.key)->Translate());
    }
    return parts;
}

void Button::SetFace(const engine::Sprite* normal, const engine::Sprite* pressed) const {
    if (Face == nullptr || Control == nullptr) return;
    // Back to the tints first, which puts the normal picture on the face, then the new pictures.
    Control->SetTransition(engine::SelectableTransition::ColorTint);
    engine::ColorBlock colors = Control->Colors();
    // An earlier call may have set the pressed tint equal to the highlighted one, so the engine's
    // default is restored before the cases part.
    colors.PressedColor = engine::ColorBlock{}.PressedColor;
    if (normal != nullptr) Skin::Apply(*Face, normal);
    // Without a pressed picture the transition stays at ColorTint and the sprite state is emptied,
    // so no picture from an earlier call remains.
    if (pressed == nullptr) {
        Control->SetColors(colors);
        Control->SetSpriteState({});
        return;
    }
    // The picture shows the press: no darker tint over it.
    colors.PressedColor = colors.HighlightedColor;
    Control->SetColors(colors);
    Control->SetSpriteState({.PressedSprite = pressed});
    Control->SetTransition(engine::SelectableTransition::ColorTintAndSpriteSwap);
}

Button Button::Create(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor, engine::Vector2 size,
                      engine::Color color, std::function<void()> onClick) {
    return Create(name, parent, anchor, size, color, std::move(onClick), Options{});
}

}  // namespace kor::kit
