// What the popup header needs of a label to make its letters ride a wave: the visible characters'
// horizontal anchors and the text's left and right edges, read from the label's current layout, and
// a vertical offset per character. The engine's text label serves it through LabelHeaderText; tests
// give their own.
#pragma once

#include <cstddef>
#include <vector>

namespace kor {

class PopupHeaderText {
public:
    struct Character {
        std::size_t Index = 0;  // the character's place in the text (code point, logical order)
        float AnchorX = 0;      // the middle of its glyph, in the label's units
    };

    virtual ~PopupHeaderText() = default;

    // The visible characters (spaces and other blanks left out) and the text's left and right edges,
    // as the text is laid out now, without the offsets of an earlier frame. False when there is no
    // text to animate.
    virtual bool ReadCharacters(std::vector<Character>& characters, float& minX, float& maxX) = 0;
    // Moves each character up by its offset (units of the interface); `offsets` has one entry per
    // character of the text, 0 for those not moved.
    virtual void SetCharacterOffsets(const std::vector<float>& offsets) = 0;
};

}  // namespace kor
