// Balance annotation of keys of one object that belong together: an object has all of them or
// none: BalancePairedPropertiesAttribute{"a", "b"}.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kor {

template <std::size_t N>
struct BalancePairedPropertiesAttribute {
    std::array<std::string_view, N> Keys;
};

template <class... Key>
BalancePairedPropertiesAttribute(Key...) -> BalancePairedPropertiesAttribute<sizeof...(Key)>;

}  // namespace kor
