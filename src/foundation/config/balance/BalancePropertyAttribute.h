// Balance annotation of one key a property class reads: whether the key must be present, whether
// and how deeply the balance tool verifies its value, whether an empty value is allowed, the type
// its text parses as, whether it must be equal in every balance variant and whether the server may
// override it.
#pragma once

#include <string_view>

#include "foundation/config/balance/PropertyParseType.h"

namespace kor {

struct BalancePropertyAttribute {
    std::string_view Key;
    bool RequiredKey = true;
    bool VerifyValue = true;
    bool AllowEmptyValue = false;
    bool DeepVerify = true;
    PropertyParseType ParseType = PropertyParseType::None;
    bool IdenticalValueAcrossBalances = false;
    bool Overridable = true;
};

}  // namespace kor
