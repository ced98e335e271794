// Operations on the sale kinds: the flag test.
#pragma once

#include "events/SaleType.h"

namespace kor {

class SaleTypeExtensions {
public:
    SaleTypeExtensions() = delete;

    // True when the two share at least one flag, so None never contains anything.
    static bool Contains(SaleType types, SaleType type) { return (types & type) != SaleType::None; }
};

}  // namespace kor
