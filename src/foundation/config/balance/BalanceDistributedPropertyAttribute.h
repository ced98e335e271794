// Balance annotation of a key whose values the balance tool spreads over several files, each
// holding DistributedPropsPerFile of them; otherwise it declares what a BalancePropertyAttribute
// declares.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/config/balance/BalancePropertyAttribute.h"

namespace kor {

// Written with the key annotation's fields in inner braces, then the file name and count.
struct BalanceDistributedPropertyAttribute : BalancePropertyAttribute {
    std::string_view DistributedFileName;
    std::int32_t DistributedPropsPerFile = 0;
};

}  // namespace kor
