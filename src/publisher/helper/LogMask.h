// How the helper library shows values it must not log in full (payment numbers, the plugin's user
// id, the plugin's messages): short values (result codes, ad kinds) as they are, longer ones by
// their first two characters and their length, enough to tell two apart in a log without giving
// either away.
#pragma once

#include <string>
#include <string_view>

namespace kor::SDKHelp {

class LogMask {
public:
    static constexpr std::size_t ShownAsIs = 4;

    static std::string Mask(std::string_view value) {
        if (value.size() <= ShownAsIs) return std::string(value);
        return std::string(value.substr(0, 2)) + "***(" + std::to_string(value.size()) + ")";
    }
    // Each part between the separators masked on its own ("0|pay123456" -> "0|pa***(9)").
    static std::string MaskParts(std::string_view text, std::string_view separators) {
        std::string masked;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find_first_of(separators, start);
            masked += Mask(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos) break;
            masked += text[end];
            start = end + 1;
        }
        return masked;
    }
};

}  // namespace kor::SDKHelp
