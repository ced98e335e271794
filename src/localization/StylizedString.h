// A translated text inside rich-text tags (colour, size, bold, italic). In a right-to-left culture the
// tags are written mirrored around the trimmed text (">/b< text >b<"), as the right-to-left display
// turns the whole string around.
#pragma once

#include <string>

#include "engine/render/Color.h"
#include "localization/ILocalizedString.h"

namespace kor {

class StylizedString final : public ILocalizedString {
public:
    static constexpr const char* ColorTag = "color";
    static constexpr const char* FontSizeTag = "size";
    static constexpr const char* BoldTag = "b";
    static constexpr const char* ItalicTag = "i";

    StylizedString(ILocalizedStringPtr originalString, std::string openTag, std::string closeTag)
        : _originalString(std::move(originalString)), _openTag(std::move(openTag)), _closeTag(std::move(closeTag)) {}

    std::string Translate() const override;
    std::string ToString() const override;

    // "color=RRGGBB" (alpha ignored).
    static ILocalizedStringPtr Color(ILocalizedStringPtr original, engine::Color color);
    static ILocalizedStringPtr FontSize(ILocalizedStringPtr original, int fontSize);
    static ILocalizedStringPtr Bold(ILocalizedStringPtr original);
    static ILocalizedStringPtr Italic(ILocalizedStringPtr original);

private:
    ILocalizedStringPtr _originalString;
    std::string _openTag;
    std::string _closeTag;
};

}  // namespace kor
