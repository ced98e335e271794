// Shows a fixed multi-paragraph right-to-left text (set up with the scene) with its line breaks made
// explicit: each paragraph is laid out in the label, and its wrapped lines are written back one per
// line, so the text keeps those breaks wherever it is shown later. Every line is logged. Works once,
// when the component starts; a paragraph may wrap into any number of lines.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace kor {

class TextFixer final : public engine::Component {
public:
    // Paragraphs separated by line feeds.
    void SetEnterText(std::string text) { EnterText = std::move(text); }
    // The assembled text (empty before the component started).
    const std::string& Result() const { return TextHolder; }
    // The wrapped lines of the last paragraph, in reading order.
    const std::vector<std::string>& FixedLines() const { return FixedText; }

protected:
    void Start() override;

private:
    engine::Handle<engine::Text> myText;
    std::string EnterText;
    std::vector<std::string> Holder;
    // Grows with the paragraph: a long paragraph keeps every one of its lines.
    std::vector<std::string> FixedText;
    std::string TextHolder;
};

}  // namespace kor
