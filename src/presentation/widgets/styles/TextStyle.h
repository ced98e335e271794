// The look of a label: colour, font size, and an optional drop shadow and outline with their colours
// and distances (canvas units). Read-only once made; shared by every label of that style.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Color.h"

namespace kor {

class TextStyle {
public:
    struct Effect {
        engine::Color Color;
        engine::Vector2 Size;
    };

    TextStyle(engine::Color textColor, int fontSize) : _textColor(textColor), _fontSize(fontSize) {}
    TextStyle(engine::Color textColor, int fontSize, const Effect* shadow, const Effect* outline)
        : _textColor(textColor), _fontSize(fontSize) {
        if (shadow != nullptr) {
            _hasShadow = true;
            _shadowColor = shadow->Color;
            _shadowSize = shadow->Size;
        }
        if (outline != nullptr) {
            _hasOutline = true;
            _outlineColor = outline->Color;
            _outlineSize = outline->Size;
        }
    }

    engine::Color TextColor() const { return _textColor; }
    int FontSize() const { return _fontSize; }
    bool HasShadow() const { return _hasShadow; }
    engine::Color ShadowColor() const { return _shadowColor; }
    engine::Vector2 ShadowSize() const { return _shadowSize; }
    bool HasOutline() const { return _hasOutline; }
    engine::Color OutlineColor() const { return _outlineColor; }
    engine::Vector2 OutlineSize() const { return _outlineSize; }

private:
    engine::Color _textColor;
    int _fontSize = 14;
    bool _hasShadow = false;
    engine::Color _shadowColor{0, 0, 0, 0.5f};
    engine::Vector2 _shadowSize{1, -1};
    bool _hasOutline = false;
    engine::Color _outlineColor{0, 0, 0, 1};
    engine::Vector2 _outlineSize{1, -1};
};

}  // namespace kor
