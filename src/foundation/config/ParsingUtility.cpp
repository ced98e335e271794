/*
 * Turns server texts into typed values and reports success as a bool, on which the Get templates
 * choose between the value and the default. The number readers pick a server style and leave the
 * grammar to NumberText.
 */
#include "foundation/config/ParsingUtility.h"

#include "foundation/config/NumberText.h"
#include "foundation/config/TextTrim.h"

namespace kor {

bool ParsingUtility::TryParseBoolean(std::string_view text, bool& value) {
    std::string_view trimmed = TrimWhiteSpace(text);
    // Folds just the ASCII letters of a, so b must be given in lower case.
    auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char c = a[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != b[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase(trimmed, "true")) {
        value = true;
        return true;
    }
    if (equalsIgnoringCase(trimmed, "false")) {
        value = false;
        return true;
    }
    return false;
}

// Wrong format and overflow both become false, so a number beyond the range gives the default in
// Get, not a clamped value.
bool ParsingUtility::TryParseInt32(std::string_view text, std::int32_t& value) {
    return NumberText::ParseInt32(text, NumberStyle::ServerInteger(), value) == NumberParseResult::Ok;
}

bool ParsingUtility::TryParseInt64(std::string_view text, std::int64_t& value) {
    return NumberText::ParseInt64(text, NumberStyle::ServerInteger(), value) == NumberParseResult::Ok;
}

bool ParsingUtility::TryParseDouble(std::string_view text, double& value) {
    return NumberText::ParseDouble(text, NumberStyle::ServerDouble(), value) == NumberParseResult::Ok;
}

bool ParsingUtility::TryParseDecimal(std::string_view text, Decimal& value) { return Decimal::TryParse(text, value); }

}  // namespace kor
