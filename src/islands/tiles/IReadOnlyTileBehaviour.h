// What a read-only copy of another player's building keeps of the building it stands for: its kind
// and the views a visitor sees (upgrade sign, landmark pulses). The building classes sit above the
// islands, so the game's composition hands the grid an implementation through the tile context.
#pragma once

namespace kor {

class GridTile;
class IsometricGrid;
class ReadOnlyWrapper;

class IReadOnlyTileBehaviour {
public:
    virtual ~IReadOnlyTileBehaviour() = default;
    // Called once the wrapper is initialised, with the tile made aside from the template it shows
    // (inactive, destroyed after the call), so its class and settings can be read.
    virtual void CopyBuildingBehaviour(ReadOnlyWrapper& wrapper, const GridTile& source, IsometricGrid* grid) = 0;
};

}  // namespace kor
