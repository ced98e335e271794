// Balance annotation of a key the balance tool keeps out of view; otherwise it declares what a
// BalancePropertyAttribute declares (Key and ParseType are always given).
#pragma once

#include <string_view>

#include "foundation/config/balance/PropertyParseType.h"

namespace kor {

struct BalanceHiddenPropertyAttribute {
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
