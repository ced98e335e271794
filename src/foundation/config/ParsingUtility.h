// Typed reads with defaults from string dictionaries received from servers (the web service's
// answer, sale values, product properties). Numbers are read in the invariant format whatever the
// device's culture; a missing key or a text that does not parse gives the default. Never logs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/values/Decimal.h"
#include "foundation/config/OrderedStringDictionary.h"

namespace kor {

class ParsingUtility {
public:
    ParsingUtility() = delete;

    // Map: OrderedStringDictionary, or any std::map / std::unordered_map from std::string to std::string.
    template <class Map>
    static std::string Get(const Map& dictionary, std::string_view key, const std::string& defaultValue) {
        std::optional<std::string_view> text = Find(dictionary, key);
        return text ? std::string(*text) : defaultValue;
    }
    template <class Map>
    static std::string Get(const Map& dictionary, std::string_view key, const char* defaultValue) {
        return Get(dictionary, key, std::string(defaultValue));
    }
    template <class Map>
    static bool Get(const Map& dictionary, std::string_view key, bool defaultValue) {
        return Read(Find(dictionary, key), defaultValue, &TryParseBoolean);
    }
    template <class Map>
    static std::int32_t Get(const Map& dictionary, std::string_view key, std::int32_t defaultValue) {
        return Read(Find(dictionary, key), defaultValue, &TryParseInt32);
    }
    template <class Map>
    static std::int64_t Get(const Map& dictionary, std::string_view key, std::int64_t defaultValue) {
        return Read(Find(dictionary, key), defaultValue, &TryParseInt64);
    }
    template <class Map>
    static double Get(const Map& dictionary, std::string_view key, double defaultValue) {
        return Read(Find(dictionary, key), defaultValue, &TryParseDouble);
    }
    template <class Map>
    static Decimal Get(const Map& dictionary, std::string_view key, const Decimal& defaultValue) {
        return Read(Find(dictionary, key), defaultValue, &TryParseDecimal);
    }

    // "true" or "false" in any letter case, blanks around allowed.
    static bool TryParseBoolean(std::string_view text, bool& value);
    // Blanks, an optional leading sign, digits, blanks; within the type's range.
    static bool TryParseInt32(std::string_view text, std::int32_t& value);
    static bool TryParseInt64(std::string_view text, std::int64_t& value);
    // Blanks, an optional leading sign, digits with ',' groups and '.', an optional exponent.
    static bool TryParseDouble(std::string_view text, double& value);
    // Blanks, a leading or trailing sign, digits with ',' groups and '.'; no exponent.
    static bool TryParseDecimal(std::string_view text, Decimal& value);

private:
    static std::optional<std::string_view> Find(const OrderedStringDictionary& dictionary, std::string_view key) {
        const std::string_view* text = dictionary.Find(key);
        return text ? std::optional<std::string_view>(*text) : std::nullopt;
    }
    template <class Map>
    static std::optional<std::string_view> Find(const Map& dictionary, std::string_view key) {
        auto it = dictionary.find(std::string(key));
        return it == dictionary.end() ? std::nullopt : std::optional<std::string_view>(it->second);
    }
    template <class T, class TryParse>
    static T Read(const std::optional<std::string_view>& text, const T& defaultValue, TryParse tryParse) {
        T value{};
        return text && tryParse(*text, value) ? value : defaultValue;
    }
};

}  // namespace kor
