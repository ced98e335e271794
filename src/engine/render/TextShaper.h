// Turns a text into positioned glyphs: paragraphs split at line breaks, the bidirectional algorithm
// (FriBidi) for right-to-left runs, font fallback per character, HarfBuzz shaping of each run (Persian
// and Arabic letters joined), greedy wrapping at spaces and between Chinese characters, and the runs of
// each line put into visual order. Positions are pixels from the layout's top-left corner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontLibrary;

struct ShapedGlyph {
    int Font = 0;               // index into the font library's chain
    std::uint32_t Glyph = 0;    // glyph index inside that font
    std::uint32_t Cluster = 0;  // index of the first character (code point, logical order) it draws
    float X = 0;                // pen position of the glyph, pixels from the line's left edge
    float Y = 0;                // offset from the baseline, pixels, positive down
    float Advance = 0;
};

struct ShapedLine {
    std::vector<ShapedGlyph> Glyphs;  // in visual order, left to right
    float Width = 0;
    float Baseline = 0;       // pixels from the layout's top
    std::uint32_t Begin = 0;  // logical range of characters on this line
    std::uint32_t End = 0;
    bool RightToLeft = false;  // the paragraph's base direction
};

struct TextLayout {
    std::vector<ShapedLine> Lines;
    float Width = 0;   // widest line
    float Height = 0;  // lines times the line height
    float LineHeight = 0;
    int PixelSize = 0;
    std::u32string Characters;  // the decoded text, for reading clusters back
};

class TextShaper {
public:
    // `fonts` is not owned and must outlive the shaper.
    explicit TextShaper(FontLibrary& fonts) : _fonts(fonts) {}

    // UTF-8 text (invalid bytes become U+FFFD). A wrap width of 0 or less never wraps.
    TextLayout Shape(std::string_view utf8, int pixelSize, float wrapWidth = 0);

    static std::u32string DecodeUtf8(std::string_view utf8);

    // Shape calls of every shaper since the process started (labels must not shape unchanged texts;
    // tests and benchmarks count the calls of a frame). Main thread only.
    static std::uint64_t ShapeCount() { return _shapeCount; }

private:
    static inline std::uint64_t _shapeCount = 0;
    FontLibrary& _fonts;
};

}  // namespace engine
