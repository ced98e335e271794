/*
 * Copies the text once into the result, then walks it line by line and files trimmed key and value
 * views of that copy with SetStored.
 */
#include "foundation/config/Parser.h"

#include <algorithm>

#include "foundation/config/TextTrim.h"

namespace kor {

OrderedStringDictionary Parser::ParsePropertyFileFormat(std::string_view text) {
    OrderedStringDictionary result;
    result.Reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    // One copy of the whole text; the entries are views into it.
    text = result.StoreText(text);
    std::size_t start = 0;
    // A last line without a line feed ends at text.size(), which puts start one past it and stops
    // the loop. An empty text passes once as an empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;

        if (line.empty() || line.front() == '#') continue;
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        result.SetStored(TrimWhiteSpace(line.substr(0, equals)), TrimWhiteSpace(line.substr(equals + 1)));
    }
    return result;
}

}  // namespace kor
