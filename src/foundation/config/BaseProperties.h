// Base of every property object: the typed, read-only view of the configuration entries of one
// base key, read through the property dictionary (with the server's overrides). A derived class
// reads each of its keys once, in its constructor, with GetProperty; a missing key gives the
// caller's default silently, a malformed value gives the default and one logged error.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/values/Decimal.h"
#include "foundation/config/PropertiesDictionary.h"
#include "foundation/config/PropertyType.h"

namespace kor {

class BaseProperties {
public:
    static constexpr char ValueSeparator = ',';
    static constexpr char ObjectSeparator = '|';
    static constexpr std::string_view UnknownString = "unknown";
    static constexpr std::string_view TypeKey = "type";

    // propsDict is not owned: the registry's dictionary outlives every property object it built.
    BaseProperties(const PropertiesDictionary& propsDict, std::string baseKey);
    virtual ~BaseProperties() = default;

    const std::string& BaseKey() const { return _baseKey; }
    // The "type" entry when the object was built; empty when missing.
    const std::string& Type() const { return _type; }

    // Whether the configuration text has the entry "baseKey.key" (overrides never add keys).
    bool HasProperty(std::string_view key) const;

    // The value of "baseKey.key" as T, or defaultValue. `optional` documents that the key may be
    // missing; it changes nothing.
    template <class T>
    T GetProperty(std::string_view key, const T& defaultValue, bool optional = false);
    std::string GetProperty(std::string_view key, const char* defaultValue, bool optional = false) {
        return GetProperty<std::string>(key, std::string(defaultValue), optional);
    }

    // The value of a text as T; throws PropertyParseError (or the number's own error) with a
    // description when it does not parse, "Type {0} is not a supported property type" for other T.
    template <class T>
    static T Parse(std::string_view valueString);
    // The value of a text as T, or nothing where Parse would throw; the number, text and list types
    // get there without an exception.
    template <class T>
    static std::optional<T> TryParse(std::string_view valueString) {
        if constexpr (PropertyType<T>::Supported) {
            return detail::TryParseAs<T>(valueString);
        } else {
            return std::nullopt;
        }
    }

    static std::int32_t ParseInt(std::string_view valueString) { return PropertyType<std::int32_t>::Parse(valueString); }
    static std::int64_t ParseLong(std::string_view valueString) { return PropertyType<std::int64_t>::Parse(valueString); }
    static float ParseFloat(std::string_view valueString) { return PropertyType<float>::Parse(valueString); }
    static double ParseDouble(std::string_view valueString) { return PropertyType<double>::Parse(valueString); }
    static Decimal ParseDecimal(std::string_view valueString) { return PropertyType<Decimal>::Parse(valueString); }

    // A list text, each trimmed element given to parse (a callable: T(std::string_view)).
    template <class T, class ParseFn>
    static std::vector<T> ParseList(std::string_view valueString, ParseFn parse,
                                    std::string_view separators = std::string_view(&ValueSeparator, 1));
    // The untrimmed, non-empty pieces of a list text.
    static std::vector<std::string> ParseStringList(std::string_view valueString, std::string_view separators) {
        return ParseListPieces(valueString, separators);
    }
    // A nested list text: inner lists at '|', elements at ','.
    template <class T, class ParseFn>
    static std::vector<std::vector<T>> ParseJaggedList(std::string_view valueString, ParseFn parse);

    // Dictionary (in list order) from the alternating keys and value texts of a key-value list;
    // tryParse is a callable bool(std::string_view text, T& value). An odd count logs and gives
    // nothing; a value that does not parse logs and skips its pair; a repeated key logs and takes
    // the later value.
    template <class T, class TryParseFn>
    static std::vector<std::pair<std::string, T>> ParseKeyValue(const std::vector<std::string>& list,
                                                                TryParseFn tryParse);

protected:
    static void LogParseError(std::string_view fullKey, std::string_view text, std::string_view typeName,
                              std::string_view description);
    static void LogKeyValueOddCount();
    static void LogKeyValueUnparsable(std::string_view text, std::string_view typeName);
    static void LogKeyValueRepeated(std::string_view key);

    const PropertiesDictionary* _propsDict;
    std::unordered_map<std::string, std::any> _cache;
    std::string _baseKey;
    std::string _type;
};

template <class T>
T BaseProperties::Parse(std::string_view valueString) {
    if constexpr (PropertyType<T>::Supported) {
        return PropertyType<T>::Parse(valueString);
    } else {
        throw PropertyParseError("Type " + PropertyType<T>::Name() + " is not a supported property type");
    }
}

template <class T>
T BaseProperties::GetProperty(std::string_view key, const T& defaultValue, bool optional) {
    (void)optional;
    std::string fullKey = PropertiesDictionary::CombineKeys(_baseKey, key);
    auto cached = _cache.find(fullKey);
    if (cached != _cache.end())
        if (const T* value = std::any_cast<T>(&cached->second)) return *value;

    std::string_view text;
    if (!_propsDict->TryGetValue(fullKey, text)) return defaultValue;
    try {
        T value = Parse<T>(text);
        _cache.insert_or_assign(std::move(fullKey), value);
        return value;
    } catch (const std::exception& error) {
        LogParseError(fullKey, text, PropertyType<T>::Name(), error.what());
        return defaultValue;
    }
}

template <class T, class ParseFn>
std::vector<T> BaseProperties::ParseList(std::string_view valueString, ParseFn parse, std::string_view separators) {
    std::vector<T> result;
    for (const auto& piece : ParseListPieces(valueString, separators)) result.push_back(parse(detail::TrimPiece(piece)));
    return result;
}

template <class T, class ParseFn>
std::vector<std::vector<T>> BaseProperties::ParseJaggedList(std::string_view valueString, ParseFn parse) {
    std::vector<std::vector<T>> result;
    for (const auto& inner : ParseListPieces(valueString, std::string_view(&ObjectSeparator, 1),
                                             "Unable to parse nested array")) {
        std::vector<T> list;
        for (std::string_view piece : detail::SplitNonEmpty(inner, std::string_view(&ValueSeparator, 1)))
            list.push_back(parse(detail::TrimPiece(piece)));
        result.push_back(std::move(list));
    }
    return result;
}

template <class T, class TryParseFn>
std::vector<std::pair<std::string, T>> BaseProperties::ParseKeyValue(const std::vector<std::string>& list,
                                                                     TryParseFn tryParse) {
    std::vector<std::pair<std::string, T>> result;
    if (list.size() % 2 != 0) {
        LogKeyValueOddCount();
        return result;
    }
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        T value{};
        if (!tryParse(std::string_view(list[i + 1]), value)) {
            LogKeyValueUnparsable(list[i + 1], PropertyType<T>::Name());
            continue;
        }
        bool replaced = false;
        for (auto& entry : result) {
            if (entry.first == list[i]) {
                LogKeyValueRepeated(list[i]);
                entry.second = std::move(value);
                replaced = true;
                break;
            }
        }
        if (!replaced) result.emplace_back(list[i], std::move(value));
    }
    return result;
}

}  // namespace kor
