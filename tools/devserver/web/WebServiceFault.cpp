#include "devserver/web/WebServiceFault.h"

#include <array>
#include <utility>

namespace kor::devserver {
namespace {

constexpr std::array<std::pair<WebServiceFault, std::string_view>, 7> Names = {{
    {WebServiceFault::Delay, "delay"},
    {WebServiceFault::Http500, "http500"},
    {WebServiceFault::Http404, "http404"},
    {WebServiceFault::Crlf, "crlf"},
    {WebServiceFault::Duplicate, "duplicate"},
    {WebServiceFault::Equals, "equals"},
    {WebServiceFault::Comma, "comma"},
}};

}  // namespace

std::string_view ToString(WebServiceFault fault) {
    for (const auto& [value, name] : Names) {
        if (value == fault) return name;
    }
    return "unknown";
}

std::optional<WebServiceFault> ParseWebServiceFault(std::string_view name) {
    for (const auto& [value, text] : Names) {
        if (text == name) return value;
    }
    return std::nullopt;
}

}  // namespace kor::devserver
