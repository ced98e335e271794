// A button's look: the sprite of its image and the style of its label.
#pragma once

#include "presentation/widgets/styles/TextStyleType.h"

namespace engine {
class Sprite;
}

namespace kor {

class ButtonStyle {
public:
    ButtonStyle(const engine::Sprite* buttonImage, kor::TextStyleType textStyleType)
        : _buttonImage(buttonImage), _textStyleType(textStyleType) {}

    const engine::Sprite* ButtonImage() const { return _buttonImage; }
    kor::TextStyleType TextStyleType() const { return _textStyleType; }

private:
    const engine::Sprite* _buttonImage;  // not owned: the scene's sprites outlive the styles
    kor::TextStyleType _textStyleType;
};

}  // namespace kor
