/*
 * Stores the looks of a two-state button and applies one of them on request. The three setters
 * only record targets with their enabled and disabled variants; nothing changes on screen until
 * SetState runs, so it has to be called after them.
 */
#include "presentation/widgets/ToggleButton.h"

#include "engine/ui/Text.h"

namespace kor {

void ToggleButton::SetButtonImage(engine::Image* image, const engine::Sprite* enabledSprite,
                                  const engine::Sprite* disabledSprite) {
    _buttonImage = image;
    _enabledButtonSprite = enabledSprite;
    _disabledButtonSprite = disabledSprite;
}

void ToggleButton::SetText(LocalizedText* text, engine::Color enabledColor, engine::Color disabledColor) {
    _text = text;
    _enabledTextColor = enabledColor;
    _disabledTextColor = disabledColor;
}

void ToggleButton::SetTextShadow(engine::Shadow* shadow, engine::Color enabledColor, engine::Color disabledColor) {
    _textShadow = shadow;
    _enabledShadowColor = enabledColor;
    _disabledShadowColor = disabledColor;
}

// The label, image and shadow are looked up through their handles and skipped one by one when
// null, so a button may have only some of them.
void ToggleButton::SetState(bool isEnabled, ILocalizedStringPtr text) {
    LocalizedText* label = _text.Get();
    if (label != nullptr) label->SetLocalizedString(std::move(text));
    if (engine::Image* image = _buttonImage.Get()) image->SetSprite(isEnabled ? _enabledButtonSprite : _disabledButtonSprite);
    if (label != nullptr) {
        if (engine::Text* field = label->TextField())
            field->SetColor(isEnabled ? _enabledTextColor : _disabledTextColor);
    }
    if (engine::Shadow* shadow = _textShadow.Get())
        shadow->SetEffectColor(isEnabled ? _enabledShadowColor : _disabledShadowColor);
}

}  // namespace kor
