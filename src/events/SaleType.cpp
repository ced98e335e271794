/*
 * Turns a sale type into text using its name table and flag setting.
 */
#include "events/SaleType.h"

namespace kor {

std::string ToString(SaleType type) {
    return enum_names::Format(EnumNames<SaleType>::Members, EnumNames<SaleType>::IsFlags,
                              static_cast<std::int64_t>(type));
}

}  // namespace kor
