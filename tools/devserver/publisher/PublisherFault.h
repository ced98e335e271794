// The faults a test or a play script injects into one path of the publisher's server, by their
// names in the control API.
#pragma once

#include <optional>
#include <string_view>

namespace kor::devserver {

enum class PublisherFault {
    CodeZero,    // answered {"code": 0, ...} without doing anything
    Http500,     // HTTP status 500
    Drop,        // the connection closes in the middle of the answer
    Hold,        // done as usual, but the answer waits until it is released
    NotJson,     // a body that is no JSON (a proxy's error page)
    NoCode,      // a JSON object without "code"
    DataAsText,  // "data" sent as a text that holds its JSON
    PayAsText,   // the login's "pay" sent as a text ("1")
    CodeAsText,  // "code" sent as its decimal text
    DataAsObject,  // "data" replaced by an empty object (a list answer that holds no list)
};

std::string_view ToString(PublisherFault fault);
std::optional<PublisherFault> ParsePublisherFault(std::string_view name);

// Whether the fault answers in place of the request (nothing is stored), or shapes the answer of a
// request that was done.
bool ReplacesAnswer(PublisherFault fault);

}  // namespace kor::devserver
