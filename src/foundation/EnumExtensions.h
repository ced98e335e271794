// Operations on the game's small enumerations: flag tests on road kinds, directions and sale types,
// turning a grid direction, whether a surface is land, a surface's translation key, and a tolerant
// parse of member names used when reading configuration.
//
// Header-only on purpose: the enumerations belong to the islands and events code, which builds on
// the foundation, so only the code that calls these operations links those libraries.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "events/SaleType.h"
#include "foundation/EnumNames.h"
#include "islands/Direction.h"
#include "islands/RoadType.h"
#include "islands/SurfaceType.h"
#include "presentation/localization/Localization.h"

namespace kor {

class EnumExtensions {
public:
    EnumExtensions() = delete;

    // Land is every surface above None except Water, AnyTypeOfLand included.
    static bool IsLand(SurfaceType type) {
        return static_cast<std::int32_t>(type) > 0 && type != SurfaceType::Water;
    }

    // True when the two share at least one flag, so None never contains anything.
    static bool Contains(RoadType types, RoadType type) { return (types & type) != RoadType::None; }
    static bool Contains(Direction dirs, Direction dir) { return (dirs & dir) != Direction::None; }
    static bool Contains(SaleType types, SaleType type) { return (types & type) != SaleType::None; }

    // NE and SW, SE and NW are opposites; None stays None; a combined value is logged and gives None.
    static Direction Opposite(Direction dir) {
        switch (dir) {
            case Direction::None: return Direction::None;
            case Direction::NE: return Direction::SW;
            case Direction::SW: return Direction::NE;
            case Direction::SE: return Direction::NW;
            case Direction::NW: return Direction::SE;
            default:
                engine::Log::Warning("Missing Opposite case for '" + ToString(dir) + "'");
                return Direction::None;
        }
    }

    static bool IsOpposite(Direction a, Direction b) { return b == Opposite(a); }

    // Clockwise: NE, SE, SW, NW, NE.
    static Direction Next(Direction dir) {
        switch (dir) {
            case Direction::NE: return Direction::SE;
            case Direction::SE: return Direction::SW;
            case Direction::SW: return Direction::NW;
            case Direction::NW: return Direction::NE;
            default:
                engine::Log::Warning("Missing Next case for '" + ToString(dir) + "'");
                return Direction::None;
        }
    }

    // Counter-clockwise: NE, NW, SW, SE, NE.
    static Direction Previous(Direction dir) {
        switch (dir) {
            case Direction::NE: return Direction::NW;
            case Direction::NW: return Direction::SW;
            case Direction::SW: return Direction::SE;
            case Direction::SE: return Direction::NE;
            default:
                engine::Log::Warning("Missing Previous case for '" + ToString(dir) + "'");
                return Direction::None;
        }
    }

    // The key "surfacetype_" followed by the surface's name in lower case ("surfacetype_grass").
    static ILocalizedStringPtr ToLocalizedString(SurfaceType type) {
        std::string name = ToString(type);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return Localization::Key("surfacetype_" + name);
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
