// One value of a persisted state as its value-changed events carry it: a tagged value of the type
// that its storage key stores. Listeners test the key first and then read the value as that type.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "currency/Currencies.h"
#include "foundation/values/Decimal.h"

namespace kor {

using StateValue = std::variant<std::int32_t, std::int64_t, double, Decimal, std::string, Currencies>;

}  // namespace kor
