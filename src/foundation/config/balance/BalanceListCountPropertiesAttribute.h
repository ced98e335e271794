// Balance annotation of a list key and whether its number of elements must be even, as in a list
// of alternating keys and values.
#pragma once

#include <string_view>

namespace kor {

struct BalanceListCountPropertiesAttribute {
    std::string_view Key;
    bool EvenCount = true;
};

}  // namespace kor
