// Balance annotation of a key the balance tool keeps out of view; otherwise it declares what a
// BalancePropertyAttribute declares (Key and ParseType are always given).
#pragma once

#include "foundation/config/balance/BalancePropertyAttribute.h"

namespace kor {

// Written with the key annotation's fields in inner braces:
//     BalanceHiddenPropertyAttribute{{.Key = "profitXP", .ParseType = PropertyParseType::Decimal}}
struct BalanceHiddenPropertyAttribute : BalancePropertyAttribute {};

}  // namespace kor
