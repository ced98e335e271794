// Balance annotation of a key whose values the balance tool spreads over several files, each
// holding DistributedPropsPerFile of them; otherwise it declares what a BalancePropertyAttribute
// declares.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/config/balance/PropertyParseType.h"

namespace kor {

struct BalanceDistributedPropertyAttribute {
    std::string_view Key;
    bool RequiredKey = true;
    bool VerifyValue = true;
    bool AllowEmptyValue = false;
    bool DeepVerify = true;
    PropertyParseType ParseType = PropertyParseType::None;
    bool IdenticalValueAcrossBalances = false;
    bool Overridable = true;
    std::string_view DistributedFileName;
    std::int32_t DistributedPropsPerFile = 0;
};

}  // namespace kor
