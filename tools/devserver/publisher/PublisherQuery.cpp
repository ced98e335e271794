/*
 * Splits a decrypted query into values by searching for the next expected key, and joins pairs
 * into such a text.
 */
#include "devserver/publisher/PublisherQuery.h"

namespace kor::devserver {
namespace {

// "&key=" (or "key=" for the first key), appended piece by piece.
std::string KeyStart(std::string_view key, bool first) {
    std::string start;
    if (!first) start += '&';
    start.append(key);
    start += '=';
    return start;
}

}  // namespace

// With the keys userId, token, Lang, the text "userId=7&token=a&b&Lang=zh" gives token the value
// "a&b": it starts at 15 and ends at 18, where "&Lang=" begins. The last value takes the rest of
// the text.
std::optional<PublisherQuery> PublisherQuery::Parse(std::string_view text, std::span<const std::string_view> keys) {
    PublisherQuery query;
    std::size_t at = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string start = KeyStart(keys[i], i == 0);
        if (text.substr(at, start.size()) != start) return std::nullopt;
        at += start.size();
        std::size_t end = text.size();
        if (i + 1 < keys.size()) {
            end = text.find(KeyStart(keys[i + 1], false), at);
            if (end == std::string_view::npos) return std::nullopt;
        }
        query._values.emplace(std::string(keys[i]), std::string(text.substr(at, end - at)));
        at = end;
    }
    // Matters when no keys are given: then only an empty text parses.
    if (at != text.size()) return std::nullopt;
    return query;
}

std::string PublisherQuery::Build(std::span<const std::pair<std::string_view, std::string_view>> pairs) {
    std::string text;
    for (const auto& [key, value] : pairs) {
        if (!text.empty()) text += '&';
        text.append(key).append("=").append(value);
    }
    return text;
}

// A key that was not among the parsed ones also reads as empty.
const std::string& PublisherQuery::Value(std::string_view key) const {
    static const std::string empty;
    const auto found = _values.find(key);
    return found == _values.end() ? empty : found->second;
}

}  // namespace kor::devserver
