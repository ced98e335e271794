/*
 * Maps each fault to its control API name and back through one table, and tells the faults that
 * stand in for the request from those that let it run.
 */
#include "devserver/publisher/PublisherFault.h"

#include <array>
#include <utility>

namespace kor::devserver {
namespace {

// Both lookups read this table, so a new fault needs a row here: without one it prints as
// "unknown" and cannot be injected by name.
constexpr std::array<std::pair<PublisherFault, std::string_view>, 10> Names = {{
    {PublisherFault::CodeZero, "code0"},
    {PublisherFault::Http500, "http500"},
    {PublisherFault::Drop, "drop"},
    {PublisherFault::Hold, "hold"},
    {PublisherFault::NotJson, "notjson"},
    {PublisherFault::NoCode, "nocode"},
    {PublisherFault::DataAsText, "datatext"},
    {PublisherFault::PayAsText, "paytext"},
    {PublisherFault::CodeAsText, "codetext"},
    {PublisherFault::DataAsObject, "dataobject"},
}};

}  // namespace

std::string_view ToString(PublisherFault fault) {
    for (const auto& [value, name] : Names) {
        if (value == fault) return name;
    }
    return "unknown";
}

std::optional<PublisherFault> ParsePublisherFault(std::string_view name) {
    for (const auto& [value, text] : Names) {
        if (text == name) return value;
    }
    return std::nullopt;
}

bool ReplacesAnswer(PublisherFault fault) {
    // There is no default case, so a compiler can warn when a new fault is not sorted into either
    // group.
    switch (fault) {
        case PublisherFault::CodeZero:
        case PublisherFault::Http500:
        case PublisherFault::Drop:
        case PublisherFault::NotJson:
        case PublisherFault::NoCode:
            return true;
        case PublisherFault::Hold:
        case PublisherFault::DataAsText:
        case PublisherFault::PayAsText:
        case PublisherFault::CodeAsText:
        case PublisherFault::DataAsObject:
            return false;
    }
    return false;
}

}  // namespace kor::devserver
