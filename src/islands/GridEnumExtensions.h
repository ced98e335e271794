// Operations on the grid's small enumerations: flag tests on road kinds and directions, turning a
// grid direction, and a surface's translation key.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "foundation/config/tiles/SurfaceType.h"
#include "islands/Direction.h"
#include "islands/roads/RoadType.h"
#include "localization/Localization.h"

namespace kor {

class GridEnumExtensions {
public:
    GridEnumExtensions() = delete;

    // True when the two share at least one flag, so None never contains anything.
    static bool Contains(RoadType types, RoadType type) { return (types & type) != RoadType::None; }
    static bool Contains(Direction dirs, Direction dir) { return (dirs & dir) != Direction::None; }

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
};

}  // namespace kor
