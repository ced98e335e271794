// The hook through which a play script's grid coordinates ("tap grid 12 8") reach the screen (static).
// The engine knows no grid: the game registers the converter once it has a view that shows one, and
// until it does, a script that names grid cells is refused when it is read.
#pragma once

#include <functional>
#include <optional>

#include "engine/math/Vector2.h"

namespace engine {

class PlayGrid {
public:
    // The screen position (engine pixels from the bottom-left corner) of a cell's centre, or nothing
    // when no grid is shown now or the cell is not on it.
    using Converter = std::function<std::optional<Vector2>(int u, int v)>;

    PlayGrid() = delete;

    // An empty converter unregisters.
    static void SetConverter(Converter converter);
    static bool HasConverter();
    // Nothing without a converter.
    static std::optional<Vector2> CellToScreen(int u, int v);
};

}  // namespace engine
