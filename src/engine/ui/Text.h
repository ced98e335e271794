// A text label: a string in a font size (canvas units) and colour, wrapped at the element's width,
// placed in its rectangle by an alignment. Shaping handles mixed scripts and right-to-left text
// (Persian letters joined, runs in visual order); the label is drawn at the screen's resolution
// and shaped and rasterised again only when its text, size, width or alignment changes: an
// unchanged label costs one quad per frame (a few more with effects or character offsets).
//
// A label may fit itself into its rectangle: when its text does not fit in one line at its size, it
// shrinks down to a smallest size it declares; when even that is too wide, it wraps at the largest
// size whose lines (at most a number it declares) fit the rectangle. A paragraph (a label that wraps
// first) skips the one-line shrinking: it wraps at its size, and shrinks only while its lines do not fit. A label that fits nowhere is laid
// out at its smallest size, wrapped, and reports that it does not fit.
//
// A Shadow or Outline component on the same object draws the glyphs again in its colour, moved by
// its distance, under the label. Character offsets move single characters (a wave running through a
// title) without shaping the text again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/TextShaper.h"
#include "engine/ui/Graphic.h"

namespace engine {

class FontLibrary;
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

// How a label fits itself into its rectangle: the smallest font size it shrinks to (0: it keeps its
// size) and the most lines it wraps to (0: as many as the rectangle holds). A paragraph wraps before
// it shrinks: a sentence that would fit one line only at its smallest size reads better wrapped.
struct TextFit {
    int MinFontSize = 0;
    int MaxLines = 0;
    bool WrapFirst = false;
    bool operator==(const TextFit&) const = default;
};

class Text : public Graphic {
public:
    Text();
    ~Text() override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    const TextFit& Fit() const { return _fit; }
    void SetFit(TextFit fit) { _fit = fit; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }

    // Offsets (canvas units, y up) of single characters, indexed by character (code point) in the
    // text's logical order; characters past the end of the list stay in place. An empty list draws
    // the label in one piece. Changing the offsets never shapes the text again.
    const std::vector<Vector2>& CharacterOffsets() const { return _characterOffsets; }
    void SetCharacterOffsets(std::vector<Vector2> offsets) { _characterOffsets = std::move(offsets); }
    // Characters (code points) of the current text: the length an offset list needs.
    std::size_t CharacterCount() const;

    void Draw(DrawList& list, const GraphicDrawContext& context) override;

    // Shapes the text now, as the next draw would (the draw then reuses it), with a font library of
    // its own: for code that needs the line breaks before the label is drawn. An empty layout when
    // the label has no rectangle or size.
    const TextLayout& ForceLayout();

    // The shaping of the last draw (pixels of the screen), or nullptr before the first draw.
    const TextLayout* Layout() const { return _texture ? &_layout : nullptr; }
    // The size the last layout used (canvas units), after fitting; the font size before one.
    float ShownFontSize() const;
    // The laid-out text's size in canvas units: its widest line by its lines, the last counted at its
    // font size (the leading below the last line holds no letters). Zero before a layout.
    Vector2 TextBlockSize() const;

private:
    // Shapes and rasterises the text when it, its size, width or alignment changed; false when there
    // is nothing to draw.
    bool EnsureLayout(TextShaper& shaper, FontLibrary& fonts);
    // The text shaped as the fit asks (heights and widths in pixels of the screen).
    TextLayout Fitted(TextShaper& shaper, const std::string& text, int pixelSize, int wrapWidth, int height,
                      float scale) const;

    struct Key {
        std::string Text;
        int PixelSize = 0;
        int WrapWidth = 0;
        int Height = 0;
        TextFit Fit;
        float AlignX = 0;
        bool operator==(const Key&) const = default;
    };

    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    TextFit _fit;
    float _scale = 1.0f;
    std::vector<Vector2> _characterOffsets;
    Key _key;
    TextLayout _layout;
    std::unique_ptr<Texture2D> _texture;
};

}  // namespace engine
