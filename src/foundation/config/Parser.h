// Reads the configuration text ("key = value" lines, "#" comments) into an ordered dictionary.
#pragma once

#include <string_view>

#include "foundation/config/OrderedStringDictionary.h"

namespace kor {

class Parser {
public:
    Parser() = delete;

    // Lines end at a line feed. A line whose very first character is '#' is a comment; a line
    // without '=' is ignored; any other line is split at its first '=' into a key and a value, both
    // trimmed of white space (so a carriage return before the line feed goes too). A repeated key
    // takes the last value and keeps the position of its first line. Never fails.
    static OrderedStringDictionary ParsePropertyFileFormat(std::string_view text);
};

}  // namespace kor
