// Member names of the game's small enumerations, declared next to each enumeration as a
// specialisation of EnumNames<E>: each enumeration's ToString names its values with them, and
// EnumExtensions::TryParseEnum reads them back from configuration text.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace kor {

struct EnumMember {
    std::string_view Name;
    std::int64_t Value;
};

// Specialise with `static constexpr bool IsFlags` and `static constexpr std::array<EnumMember, N> Members`.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::IsFlags } -> std::convertible_to<bool>;
    std::span<const EnumMember>(EnumNames<E>::Members);
};

namespace enum_names {

// The member's name; for flags a value without a name of its own is its members joined with ", ",
// largest first; a value that no members make up is its decimal number.
std::string Format(std::span<const EnumMember> members, bool isFlags, std::int64_t value);

// A member name (case ignored, blanks around it ignored); for flags also a comma-separated list of
// names; or a decimal number in [minimum, maximum], taken as it is even when no member has it.
bool Parse(std::string_view text, std::span<const EnumMember> members, bool isFlags, std::int64_t minimum,
           std::int64_t maximum, std::int64_t& value);

}  // namespace enum_names

// Bitwise operators for the flag enumerations (those whose EnumNames say IsFlags).
template <class E>
concept FlagsEnum = NamedEnum<E> && EnumNames<E>::IsFlags;

template <FlagsEnum E>
constexpr E operator|(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}
template <FlagsEnum E>
constexpr E operator&(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}
template <FlagsEnum E>
constexpr E operator^(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) ^ static_cast<U>(b));
}
template <FlagsEnum E>
constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}
template <FlagsEnum E>
constexpr E& operator^=(E& a, E b) {
    return a = a ^ b;
}

}  // namespace kor
