// What a play script can name of the island shown in the game scene: the screen position of a grid
// cell ("tap grid 12 8", "drag grid 3 4 grid 9 9") and where the island camera looks ("expect
// camera 120 -40 650"). Registered before a script is read, so any line may name grid cells; a cell
// is found on the screen when the step runs, and a step that names one while no island is shown
// fails there.
#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace kor {

class IslandBootstrapper;

class IslandPlayHooks {
public:
    // The camera's centre may differ by this many world units, its zoom by this fraction of the
    // expected zoom, and the check still holds.
    static constexpr float PositionTolerance = 1.0f;
    static constexpr float ZoomTolerance = 0.01f;

    IslandPlayHooks() = delete;

    // Installs the grid converter (engine::PlayGrid) and the check
    //   camera X Y [ZOOM]   the island camera's centre is at world (X, Y) [and its zoom is ZOOM]
    static void Register();

    // The island on the screen: the active one (an island being replaced may still exist inactive).
    static IslandBootstrapper* ShownIsland();
    // A cell's centre in screen pixels from the bottom-left corner, or nothing when no island is
    // shown, the cell is off its grid or off the screen.
    static std::optional<engine::Vector2> CellToScreen(int u, int v);
};

}  // namespace kor
