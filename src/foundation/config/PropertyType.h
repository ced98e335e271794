// The value types a property object can read from the configuration text and how their texts
// parse. Each supported type specialises PropertyType<T> with its Name, Parse (throws on a bad
// text, with the failure's description) and whether it may be a list element; the currency types
// add their own specialisations next to their classes, so the configuration system does not
// depend on the economy. The number, text and list types also have TryParse, which only says
// whether the text parses: no exception, so that rejecting a text costs no more than reading it.
#pragma once

#include <cstdint>
#include <optional>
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
    static bool TryParse(std::string_view text, bool& value) noexcept;
};

template <>
struct PropertyType<std::int32_t> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = true;
    static constexpr bool NestedElement = true;
    static constexpr std::string_view ListSeparators = ",";
    static std::string Name() { return "Int32"; }
    static std::int32_t Parse(std::string_view text);
    static bool TryParse(std::string_view text, std::int32_t& value) noexcept;
};

template <>
struct PropertyType<std::int64_t> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = true;
    static constexpr bool NestedElement = true;
    static constexpr std::string_view ListSeparators = ",";
    static std::string Name() { return "Int64"; }
    static std::int64_t Parse(std::string_view text);
    static bool TryParse(std::string_view text, std::int64_t& value) noexcept;
};

template <>
struct PropertyType<float> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = true;
    static constexpr bool NestedElement = true;
    static constexpr std::string_view ListSeparators = ",";
    static std::string Name() { return "Single"; }
    static float Parse(std::string_view text);
    static bool TryParse(std::string_view text, float& value) noexcept;
};

template <>
struct PropertyType<double> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = true;
    static constexpr bool NestedElement = true;
    static constexpr std::string_view ListSeparators = ",";
    static std::string Name() { return "Double"; }
    static double Parse(std::string_view text);
    static bool TryParse(std::string_view text, double& value) noexcept;
};

template <>
struct PropertyType<Decimal> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = true;
    static constexpr bool NestedElement = true;
    static constexpr std::string_view ListSeparators = ",";
    static std::string Name() { return "Decimal"; }
    static Decimal Parse(std::string_view text);
    static bool TryParse(std::string_view text, Decimal& value) noexcept;
};

template <>
struct PropertyType<std::string> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = true;
    static constexpr bool NestedElement = true;
    static constexpr std::string_view ListSeparators = ",";
    static std::string Name() { return "String"; }
    static std::string Parse(std::string_view text) { return std::string(text); }
    static bool TryParse(std::string_view text, std::string& value) {
        value.assign(text);
        return true;
    }
};

// The pieces strictly between the first '[' and the first ']', cut at every separator character,
// empty pieces dropped (a piece of blanks is kept untrimmed). Throws "Unable to parse array".
std::vector<std::string> ParseListPieces(std::string_view valueString, std::string_view separators,
                                         std::string_view failure = "Unable to parse array");
// The text strictly between the first '[' and the first ']', or false when there is none.
bool ListInterior(std::string_view valueString, std::string_view& interior) noexcept;

// A list text: the elements trimmed and parsed in order; the first failing element fails the list.
template <class E>
struct PropertyType<std::vector<E>, std::enable_if_t<PropertyType<E>::ListElement>> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = false;
    static constexpr bool NestedElement = false;
    static std::string Name() { return "List<" + PropertyType<E>::Name() + ">"; }
    static std::vector<E> Parse(std::string_view text);
    static bool TryParse(std::string_view text, std::vector<E>& value);
};

// A nested list text: inner lists cut at '|', their elements at ','.
template <class E>
struct PropertyType<std::vector<std::vector<E>>, std::enable_if_t<PropertyType<E>::NestedElement>> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = false;
    static constexpr bool NestedElement = false;
    static std::string Name() { return "List<List<" + PropertyType<E>::Name() + ">>"; }
    static std::vector<std::vector<E>> Parse(std::string_view text);
    static bool TryParse(std::string_view text, std::vector<std::vector<E>>& value);
};

namespace detail {
std::string_view TrimPiece(std::string_view piece);
// The non-empty pieces of text between the separator characters.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separators);
// The value by TryParse of a type that has one; otherwise by its Parse, with a rejection caught.
template <class T>
std::optional<T> TryParseAs(std::string_view text) {
    if constexpr (std::is_default_constructible_v<T> && requires(T& value) { PropertyType<T>::TryParse(text, value); }) {
        T value{};
        if (!PropertyType<T>::TryParse(text, value)) return std::nullopt;
        return value;
    } else {
        try {
            return PropertyType<T>::Parse(text);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
}
}  // namespace detail

template <class E>
bool PropertyType<std::vector<E>, std::enable_if_t<PropertyType<E>::ListElement>>::TryParse(std::string_view text,
                                                                                            std::vector<E>& value) {
    std::string_view interior;
    if (!ListInterior(text, interior)) return false;
    value.clear();
    for (std::string_view piece : detail::SplitNonEmpty(interior, PropertyType<E>::ListSeparators)) {
        std::optional<E> element = detail::TryParseAs<E>(detail::TrimPiece(piece));
        if (!element) return false;
        value.push_back(std::move(*element));
    }
    return true;
}

template <class E>
bool PropertyType<std::vector<std::vector<E>>, std::enable_if_t<PropertyType<E>::NestedElement>>::TryParse(
    std::string_view text, std::vector<std::vector<E>>& value) {
    std::string_view interior;
    if (!ListInterior(text, interior)) return false;
    value.clear();
    for (std::string_view inner : detail::SplitNonEmpty(interior, "|")) {
        std::vector<E> list;
        for (std::string_view piece : detail::SplitNonEmpty(inner, ",")) {
            std::optional<E> element = detail::TryParseAs<E>(detail::TrimPiece(piece));
            if (!element) return false;
            list.push_back(std::move(*element));
        }
        value.push_back(std::move(list));
    }
    return true;
}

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
