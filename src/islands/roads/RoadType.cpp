/*
 * Names road kinds through the shared enum formatter, using the RoadType table.
 */
#include "islands/roads/RoadType.h"

namespace kor {

std::string ToString(RoadType type) {
    return enum_names::Format(EnumNames<RoadType>::Members, EnumNames<RoadType>::IsFlags,
                              static_cast<std::int64_t>(type));
}

}  // namespace kor
