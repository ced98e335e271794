// An on/off button of the settings (sound, music): its label, sprite and label colour show which
// state it is in.
#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "localization/ILocalizedString.h"
#include "localization/LocalizedText.h"

namespace kor {

class ToggleButton final : public engine::Component {
public:
    ToggleButton() { SetReceivesFrameCalls(false); }

    void SetButtonImage(engine::Image* image, const engine::Sprite* enabledSprite, const engine::Sprite* disabledSprite);
    void SetText(LocalizedText* text, engine::Color enabledColor, engine::Color disabledColor);
    void SetTextShadow(engine::Shadow* shadow, engine::Color enabledColor, engine::Color disabledColor);

    // The label's text, then the enabled (or disabled) sprite, label colour and shadow colour.
    void SetState(bool isEnabled, ILocalizedStringPtr text);

private:
    engine::Handle<engine::Image> _buttonImage;
    const engine::Sprite* _enabledButtonSprite = nullptr;
    const engine::Sprite* _disabledButtonSprite = nullptr;
    engine::Handle<LocalizedText> _text;
    engine::Color _enabledTextColor;
    engine::Color _disabledTextColor;
    engine::Handle<engine::Shadow> _textShadow;
    engine::Color _enabledShadowColor;
    engine::Color _disabledShadowColor;
};

}  // namespace kor
