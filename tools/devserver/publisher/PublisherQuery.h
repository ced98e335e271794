// The decrypted query of a publisher request: "key=value" pairs joined by "&", in the fixed key order
// of its path. The game inserts values unescaped, so a channel signature may hold "=" and a value may
// hold "&"; the keys are known and in order, so each value runs up to the "&" that starts the next
// expected key, never to the first "&".
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kor::devserver {

class PublisherQuery {
public:
    // The values by key, or nullopt when the text is not the keys in this order.
    static std::optional<PublisherQuery> Parse(std::string_view text, std::span<const std::string_view> keys);
    // Builds the text from values in key order (tests and the vector generator's counterpart).
    static std::string Build(std::span<const std::pair<std::string_view, std::string_view>> pairs);

    // The value of a key; empty when the key was sent empty.
    const std::string& Value(std::string_view key) const;
    const std::map<std::string, std::string, std::less<>>& Values() const { return _values; }

private:
    std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace kor::devserver
