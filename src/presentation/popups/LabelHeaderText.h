// The popup header's view of an engine text label: the visible characters' glyph middles and the
// text's edges from the label's layout (shaped only when its text, size or width changed), and the
// wave's offsets as the label's character offsets, which move glyphs without shaping again.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "presentation/popups/PopupHeaderText.h"

namespace kor {

class LabelHeaderText final : public PopupHeaderText {
public:
    // The label is not owned; a label that is gone reads as no text.
    explicit LabelHeaderText(engine::Text& label) : _label(&label) {}

    bool ReadCharacters(std::vector<Character>& characters, float& minX, float& maxX) override;
    void SetCharacterOffsets(const std::vector<float>& offsets) override;

private:
    engine::Handle<engine::Text> _label;
    std::vector<engine::Vector2> _offsets;  // reused every frame
};

}  // namespace kor
