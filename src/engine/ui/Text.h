// A text label: a string in a font size (canvas units) and colour, wrapped at the element's width,
// placed in its rectangle by an alignment. Shaping handles mixed scripts and right-to-left text
// (Persian letters joined, runs in visual order); the label is drawn at the screen's resolution
// and rendered again only when its text, size or width changes.
#pragma once

#include <memory>
#include <string>

#include "engine/render/TextShaper.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture2D;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text();
    ~Text() override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }

    void Draw(DrawList& list, const GraphicDrawContext& context) override;

    // The shaping of the last draw (pixels of the screen), or nullptr before the first draw.
    const TextLayout* Layout() const { return _texture ? &_layout : nullptr; }

private:
    struct Key {
        std::string Text;
        int PixelSize = 0;
        int WrapWidth = 0;
        float AlignX = 0;
        bool operator==(const Key&) const = default;
    };

    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    Key _key;
    TextLayout _layout;
    std::unique_ptr<Texture2D> _texture;
};

}  // namespace engine
