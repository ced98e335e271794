// The faults a test or a play script injects into one path of the maker's web service, by their
// names in the control API.
#pragma once

#include <optional>
#include <string_view>

namespace kor::devserver {

enum class WebServiceFault {
    Delay,      // the answer waits longer than the game's limit (the inject's "seconds", default 8)
    Http500,    // HTTP status 500
    Http404,    // HTTP status 404
    Crlf,       // every line ends in CR LF
    Duplicate,  // every line is sent twice
    Equals,     // the line "equals=a=b=c" is added: a value holding "="
    Comma,      // every decimal point between digits is sent as a comma
};

std::string_view ToString(WebServiceFault fault);
std::optional<WebServiceFault> ParseWebServiceFault(std::string_view name);

}  // namespace kor::devserver
