// Which currencies a sale covers, as flag bits.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/utilities/EnumNames.h"

namespace kor {

enum class SaleType : std::int32_t {
    None = 0,
    CashSale = 1,
    GoldSale = 2,
    CashGoldSale = 3,
};

template <>
struct EnumNames<SaleType> {
    static constexpr bool IsFlags = true;
    static constexpr std::array<EnumMember, 4> Members{{
        {"None", 0},
        {"CashSale", 1},
        {"GoldSale", 2},
        {"CashGoldSale", 3},
    }};
};

// The member's name ("CashGoldSale"), as the sale's text form shows it.
std::string ToString(SaleType type);

}  // namespace kor
