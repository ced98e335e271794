// Gives a button its look by name: the image's sprite and the label's text style, from the scene's
// button styles. The initial style is applied when the view starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "presentation/widgets/styles/TextStyleView.h"
#include "presentation/widgets/styles/ButtonStyle.h"
#include "presentation/widgets/styles/ButtonStyleType.h"

namespace kor {

class ButtonStyleView final : public engine::Component {
public:
    explicit ButtonStyleView(ButtonStyleType initialButtonStyle = ButtonStyleType::None)
        : _initialButtonStyle(initialButtonStyle) {}

    void Setup(engine::Image* buttonImage, TextStyleView* text) {
        _buttonImage = buttonImage;
        _text = text;
    }

    // None changes nothing; another type needs its style in the collection (an error otherwise).
    void ApplyStyle(ButtonStyleType style);
    void ApplyStyle(const ButtonStyle& buttonStyle);

protected:
    void Start() override { ApplyStyle(_initialButtonStyle); }

private:
    ButtonStyleType _initialButtonStyle;
    engine::Handle<engine::Image> _buttonImage;
    engine::Handle<TextStyleView> _text;
};

}  // namespace kor
