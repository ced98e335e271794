/*
 * Keeps headers as separate entries in arrival order and finds them by a linear scan, so repeated
 * names are gathered or joined only at lookup.
 */
#include "engine/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace engine {
bool HttpResponse::SameHeaderName(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so "Age" does not match "Agent".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values other than EOF, which bytes above 127 become
        // where char is signed.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::vector<std::string> HttpResponse::HeaderValues(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [headerName, value] : _headers) {
        if (SameHeaderName(headerName, name)) values.push_back(value);
    }
    return values;
}

std::optional<std::string> HttpResponse::GetHeader(std::string_view name) const {
    std::vector<std::string> values = HeaderValues(name);
    // A header present with an empty value gives an empty string, not nullopt.
    if (values.empty()) return std::nullopt;
    std::string joined = values.front();
    for (std::size_t i = 1; i < values.size(); ++i) joined += ", " + values[i];
    return joined;
}

std::span<const std::uint8_t> HttpResponse::Bytes() const {
    // The span points into _body without a copy, so a later AppendBody can leave it dangling.
    return {reinterpret_cast<const std::uint8_t*>(_body.data()), _body.size()};
}

void HttpResponse::SetStatus(int code, std::string reasonPhrase) {
    _statusCode = code;
    _reasonPhrase = std::move(reasonPhrase);
}

void HttpResponse::AddHeader(std::string name, std::string value) {
    _headers.emplace_back(std::move(name), std::move(value));
}

}  // namespace engine
