/*
 * Names a direction by handing its number and the member table to the shared enum formatter.
 */
#include "islands/Direction.h"

namespace kor {

std::string ToString(Direction direction) {
    return enum_names::Format(EnumNames<Direction>::Members, EnumNames<Direction>::IsFlags,
                              static_cast<std::int64_t>(direction));
}

}  // namespace kor
