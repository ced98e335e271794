// Balance annotation of list keys of one object that must have the same number of elements (a key
// the object lacks counts as an empty list): BalanceEquallySizedPropertiesAttribute{"a", "b"}.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kor {

template <std::size_t N>
struct BalanceEquallySizedPropertiesAttribute {
    std::array<std::string_view, N> Keys;
};

template <class... Key>
BalanceEquallySizedPropertiesAttribute(Key...) -> BalanceEquallySizedPropertiesAttribute<sizeof...(Key)>;

}  // namespace kor
