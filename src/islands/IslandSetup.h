// The stored layout of one island: its identifier, its happiness without buildings, the grid size
// with one surface per cell and its land expansion blocks. The grid, the expansions and the save
// migration read it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/GridSize.h"
#include "economy/properties/IslandId.h"
#include "foundation/config/tiles/SurfaceType.h"

namespace kor {

class IslandSetup {
public:
    // One expansion block of the layout; Index counts in blocks of 8 x 8 cells (block (u, v) covers
    // the cells 8u to 8u + 7 by 8v to 8v + 7).
    struct Expansion {
        GridIndex Index;
        bool InitiallyUnlocked = false;
        bool AutomaticallyUnlocked = false;
        bool HasExpansionChest = false;
    };

    // cells: one surface per cell at u + v * size.u; a shorter list leaves the rest None.
    IslandSetup(kor::IslandId islandId, std::int32_t baseHappiness, GridSize size, std::vector<SurfaceType> cells,
                std::vector<Expansion> expansions);

    kor::IslandId IslandId() const { return _islandId; }
    std::int32_t BaseHappiness() const { return _baseHappiness; }
    GridSize Size() const { return _size; }
    const std::vector<Expansion>& Expansions() const { return _expansions; }

    // The surface stored at u + v * width; an index outside the array is std::out_of_range.
    SurfaceType operator()(std::int32_t u, std::int32_t v) const;

private:
    kor::IslandId _islandId;
    std::int32_t _baseHappiness;
    GridSize _size;
    std::vector<SurfaceType> _cells;
    std::vector<Expansion> _expansions;
};

}  // namespace kor
