/*
 * Turns a clip into its name, from which effect paths are built.
 */
#include "presentation/audio/Clip.h"

namespace kor {

std::string ToString(Clip clip) {
    return enum_names::Format(EnumNames<Clip>::Members, false, static_cast<std::int64_t>(clip));
}

}  // namespace kor
