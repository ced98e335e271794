// Operations on enumerations: whether a surface is land, and a tolerant parse of member names used
// when reading configuration. The operations on a subsystem's own enumerations, and those that
// translate, live with that subsystem (islands/GridEnumExtensions.h, events/SaleTypeExtensions.h).
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "foundation/utilities/EnumNames.h"
#include "foundation/config/tiles/SurfaceType.h"

namespace kor {

class EnumExtensions {
public:
    EnumExtensions() = delete;

    // Land is every surface above None except Water, AnyTypeOfLand included.
    static bool IsLand(SurfaceType type) {
        return static_cast<std::int32_t>(type) > 0 && type != SurfaceType::Water;
    }

    // A member name with case and surrounding blanks ignored, for flag enumerations also a
    // comma-separated list of names, or a decimal number (taken even when no member has it).
    // On failure `value` is the enumeration's 0 and the result false; nothing is raised.
    template <NamedEnum E>
    static bool TryParseEnum(std::string_view text, E& value) {
        using U = std::underlying_type_t<E>;
        std::int64_t parsed = 0;
        if (!enum_names::Parse(text, EnumNames<E>::Members, EnumNames<E>::IsFlags,
                               static_cast<std::int64_t>(std::numeric_limits<U>::min()),
                               static_cast<std::int64_t>(std::numeric_limits<U>::max()), parsed)) {
            value = static_cast<E>(0);
            return false;
        }
        value = static_cast<E>(static_cast<U>(parsed));
        return true;
    }
};

}  // namespace kor
