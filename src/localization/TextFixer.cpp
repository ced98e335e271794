/*
 * Uses the label as a measuring tool to turn automatic line wraps into line feeds in the text. The
 * entered text is split into paragraphs, each is set on the label and laid out, and the character
 * ranges of its lines are encoded back to UTF-8 and joined. The label shows the joined text only
 * after the last paragraph is measured.
 */
#include "localization/TextFixer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextShaper.h"

namespace kor {

namespace {

std::string EncodeUtf8(const std::u32string& text, std::size_t begin, std::size_t end) {
    std::string out;
    for (std::size_t i = begin; i < end && i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes: U+0633 gives 0xC0 | 0x18 = 0xD8, then 0x80 | 0x33 = 0xB3.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

void TextFixer::Start() {
    myText = GetComponent<engine::Text>();
    engine::Text* label = myText.Get();
    if (label == nullptr) {
        engine::Log::Error("TextFixer on " + GetGameObject().Name() + " has no text label");
        return;
    }
    Holder.clear();
    std::size_t start = 0;
    // The piece after the last feed is kept too, so "a\n\nb" gives "a", "" and "b", and an empty
    // text gives one empty paragraph.
    while (true) {
        const std::size_t feed = EnterText.find('\n', start);
        Holder.push_back(EnterText.substr(start, feed == std::string::npos ? std::string::npos : feed - start));
        if (feed == std::string::npos) break;
        start = feed + 1;
    }
    TextHolder.clear();
    for (const std::string& paragraph : Holder) {
        // The label's own layout decides the breaks (the engine shapes right-to-left text itself,
        // so the lines come in reading order).
        label->SetText(paragraph);
        const engine::TextLayout& layout = label->ForceLayout();
        FixedText.clear();
        for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
            const std::size_t startIndex = layout.Lines[i].Begin;
            // A line runs up to the next one's start, so no character at a break is lost: starts 0
            // and 6 in 11 characters give [0, 6) and [6, 11).
            const std::size_t endIndex =
                i + 1 < layout.Lines.size() ? layout.Lines[i + 1].Begin : layout.Characters.size();
            FixedText.push_back(EncodeUtf8(layout.Characters, startIndex, endIndex));
            engine::Log::Info("TextFixer line " + std::to_string(i + 1) + ": " + FixedText.back());
        }
        label->SetText({});
        for (const std::string& line : FixedText) {
            // Blank paragraphs leave no blank line in the result.
            if (line.empty() || line == "\n") continue;
            TextHolder += line;
            TextHolder += '\n';
        }
    }
    label->SetText(TextHolder);
}

}  // namespace kor
