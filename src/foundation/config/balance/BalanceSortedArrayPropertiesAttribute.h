// Balance annotation of a list key whose elements must be in order: ascending (each element at
// least the one before) or, with Ascending false, descending.
#pragma once

#include <string_view>

namespace kor {

struct BalanceSortedArrayPropertiesAttribute {
    std::string_view Key;
    bool Ascending = true;
};

}  // namespace kor
