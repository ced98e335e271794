/*
 * Turns a surface into text through its EnumNames table, so a new enum member needs a row there
 * too.
 */
#include "foundation/config/tiles/SurfaceType.h"

namespace kor {

std::string ToString(SurfaceType type) {
    return enum_names::Format(EnumNames<SurfaceType>::Members, EnumNames<SurfaceType>::IsFlags,
                              static_cast<std::int64_t>(type));
}

}  // namespace kor
