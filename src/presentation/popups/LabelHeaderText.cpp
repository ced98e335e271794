/*
 * Reads a label's layout into character middles and text edges for a header wave, and passes the
 * wave's vertical offsets back to the label. Both directions use the layout's character number as
 * index, so offsets worked out from one read fit that same text. The label is looked up through
 * its handle on each call.
 */
#include "presentation/popups/LabelHeaderText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kor {

namespace {
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\u00A0' || c == U'\u3000'; }
}  // namespace

bool LabelHeaderText::ReadCharacters(std::vector<Character>& characters, float& minX, float& maxX) {
    engine::Text* label = _label.Get();
    if (label == nullptr) return false;
    const engine::TextLayout& layout = label->ForceLayout();
    if (layout.Lines.empty() || layout.PixelSize <= 0) return false;
    // Layout pixels to the label's units: the wave's phase only needs positions relative to the
    // edges, the offsets themselves are in interface units.
    const float alignX = static_cast<float>(static_cast<int>(label->Alignment()) % 3) * 0.5f;
    minX = std::numeric_limits<float>::max();
    maxX = std::numeric_limits<float>::lowest();
    for (const engine::ShapedLine& line : layout.Lines) {
        // Places each line by its own width: a layout 100 wide with a centred line of 61 gives 39
        // * 0.5 = 19.5, rounded to 20.
        const float left = std::round((layout.Width - line.Width) * alignX);
        for (const engine::ShapedGlyph& glyph : line.Glyphs) {
            const float x0 = left + glyph.X;
            const float x1 = x0 + glyph.Advance;
            minX = std::min(minX, x0);
            maxX = std::max(maxX, x1);
            // Blanks have already widened the edges above but get no entry, so they take part in
            // the span without being moved.
            if (glyph.Cluster >= layout.Characters.size() || IsBlank(layout.Characters[glyph.Cluster])) continue;
            characters.push_back({glyph.Cluster, (x0 + x1) / 2});
        }
    }
    return minX <= maxX;
}

void LabelHeaderText::SetCharacterOffsets(const std::vector<float>& offsets) {
    engine::Text* label = _label.Get();
    if (label == nullptr) return;
    // Characters beyond the given offsets, such as trailing blanks, get zero.
    _offsets.assign(std::max(offsets.size(), label->CharacterCount()), engine::Vector2{});
    for (std::size_t i = 0; i < offsets.size(); ++i) _offsets[i].y = offsets[i];
    label->SetCharacterOffsets(_offsets);
}

}  // namespace kor
