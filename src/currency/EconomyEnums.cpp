/*
 * Turns the currency enum and the two reason enums into text by handing each one's EnumNames table
 * and numeric value to the shared enum_names::Format.
 */
#include <cstdint>

#include "currency/CurrenciesEarnedReason.h"
#include "currency/CurrenciesSpentReason.h"
#include "currency/CurrencyType.h"

namespace kor {

// The signed 64-bit cast keeps Unknown as -1, the value its table row is listed under.
std::string ToString(CurrencyType type) {
    return enum_names::Format(EnumNames<CurrencyType>::Members, false, static_cast<std::int64_t>(type));
}

std::string ToString(CurrenciesEarnedReason reason) {
    return enum_names::Format(EnumNames<CurrenciesEarnedReason>::Members, false, static_cast<std::int64_t>(reason));
}

std::string ToString(CurrenciesSpentReason reason) {
    return enum_names::Format(EnumNames<CurrenciesSpentReason>::Members, false, static_cast<std::int64_t>(reason));
}

}  // namespace kor
