// What a read-only copy of a visited player's tile keeps of its building: the kind (tested in the
// order landmark, commercial, community, residential, decoration), the icon manager that shows the
// visiting currency's balloon, the start point of currencies earned from it, and the views a
// visitor sees: a landmark's sparkles and pulses, and an upgradable building's sign (landmarks and
// the three city kinds; a decoration gets none).
#pragma once

#include "islands/tiles/IReadOnlyTileBehaviour.h"
#include "islands/tiles/ReadOnlyWrapper.h"

namespace kor {

class ReadOnlyBuildingBehaviour final : public IReadOnlyTileBehaviour {
public:
    void CopyBuildingBehaviour(ReadOnlyWrapper& wrapper, const GridTile& source, IsometricGrid* grid) override;

    // The kind of the building class of `source` (Unknown for any other tile).
    static ReadOnlyWrapper::BuildingType KindOf(const GridTile& source);
};

}  // namespace kor
