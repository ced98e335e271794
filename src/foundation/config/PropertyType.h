// The value types a property object can read from the configuration text and how their texts
// parse. Each supported type specialises PropertyType<T> with its Name, Parse (throws on a bad
// text, with the failure's description) and whether it may be a list element; the currency types
// add their own specialisations next to their classes, so the configuration system does not
// depend on the economy.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "foundation/values/Decimal.h"

namespace kor {

// A value text that does not read as the requested type; what() describes the failure.
class PropertyParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
std::string DemangledTypeName(const std::type_info& type);
}

// Not a supported type: reading it fails at run time with "Type {0} is not a supported property type".
template <class T, class Enable = void>
struct PropertyType {
    static constexpr bool Supported = false;
    static constexpr bool ListElement = false;
    static constexpr bool NestedElement = false;
    static std::string Name() { return detail::DemangledTypeName(typeid(T)); }
};

template <>
struct PropertyType<bool> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = false;
    static constexpr bool NestedElement = false;
    static std::string Name() { return "Boolean"; }
    static bool Parse(std::string_view text);
};

template <>
struct PropertyType<std::int32_t> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = true;
    static constexpr bool NestedElement = true;
    static constexpr std::string_view ListSeparators = ",";
    static std::string Name() { return "Int32"; }
    static std::int32_t Parse(std::string_view text);
};

template <>
struct PropertyType<std::int64_t> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = true;
    static constexpr bool NestedElement = true;
    static constexpr std::string_view ListSeparators = ",";
    static std::string Name() { return "Int64"; }
    static std::int64_t Parse(std::string_view text);
};

template <>
struct PropertyType<float> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = true;
    static constexpr bool NestedElement = true;
    static constexpr std::string_view ListSeparators = ",";
    static std::string Name() { return "Single"; }
    static float Parse(std::string_view text);
};

template <>
struct PropertyType<double> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = true;
    static constexpr bool NestedElement = true;
    static constexpr std::string_view ListSeparators = ",";
    static std::string Name() { return "Double"; }
    static double Parse(std::string_view text);
};

template <>
struct PropertyType<Decimal> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = true;
    static constexpr bool NestedElement = true;
    static constexpr std::string_view ListSeparators = ",";
    static std::string Name() { return "Decimal"; }
    static Decimal Parse(std::string_view text);
};

template <>
struct PropertyType<std::string> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = true;
    static constexpr bool NestedElement = true;
    static constexpr std::string_view ListSeparators = ",";
    static std::string Name() { return "String"; }
    static std::string Parse(std::string_view text) { return std::string(text); }
};

// The pieces strictly between the first '[' and the first ']', cut at every separator character,
// empty pieces dropped (a piece of blanks is kept untrimmed). Throws "Unable to parse array".
std::vector<std::string> ParseListPieces(std::string_view valueString, std::string_view separators,
                                         std::string_view failure = "Unable to parse array");

// A list text: the elements trimmed and parsed in order; the first failing element fails the list.
template <class E>
struct PropertyType<std::vector<E>, std::enable_if_t<PropertyType<E>::ListElement>> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = false;
    static constexpr bool NestedElement = false;
    static std::string Name() { return "List<" + PropertyType<E>::Name() + ">"; }
    static std::vector<E> Parse(std::string_view text);
};

// A nested list text: inner lists cut at '|', their elements at ','.
template <class E>
struct PropertyType<std::vector<std::vector<E>>, std::enable_if_t<PropertyType<E>::NestedElement>> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = false;
    static constexpr bool NestedElement = false;
    static std::string Name() { return "List<List<" + PropertyType<E>::Name() + ">>"; }
    static std::vector<std::vector<E>> Parse(std::string_view text);
};

namespace detail {
std::string_view TrimPiece(std::string_view piece);
// The non-empty pieces of text between the separator characters.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separators);
}  // namespace detail

template <class E>
std::vector<E> PropertyType<std::vector<E>, std::enable_if_t<PropertyType<E>::ListElement>>::Parse(
    std::string_view text) {
    std::vector<E> result;
    for (const auto& piece : ParseListPieces(text, PropertyType<E>::ListSeparators))
        result.push_back(PropertyType<E>::Parse(detail::TrimPiece(piece)));
    return result;
}

template <class E>
std::vector<std::vector<E>>
PropertyType<std::vector<std::vector<E>>, std::enable_if_t<PropertyType<E>::NestedElement>>::Parse(
    std::string_view text) {
    std::vector<std::vector<E>> result;
    for (const auto& inner : ParseListPieces(text, "|", "Unable to parse nested array")) {
        std::vector<E> list;
        for (std::string_view piece : detail::SplitNonEmpty(inner, ","))
            list.push_back(PropertyType<E>::Parse(detail::TrimPiece(piece)));
        result.push_back(std::move(list));
    }
    return result;
}

}  // namespace kor
