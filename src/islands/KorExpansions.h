// The land blocks of the loaded island, 8 x 8 cells each, as the island layout defines them, with
// their unlock state kept in the island's "Expansions" dictionary (one entry per block, keyed by
// its block coordinates in text form, "(1,2)").
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/storage/StorageDictionary.h"
#include "islands/ExpansionBlock.h"
#include "foundation/config/tiles/GridIndex.h"
#include "islands/setup/IslandSetup.h"

namespace kor {

class KorExpansions : public engine::Component {
public:
    static constexpr std::int32_t BlockSizeU = 8;
    static constexpr std::int32_t BlockSizeV = 8;

    // Builds a block for every expansion definition of the layout, each on its stored dictionary.
    void Initialize(StorageDictionary storage, const IslandSetup& islandSetup);

    std::int32_t BlocksU() const { return _blocksU; }
    std::int32_t BlocksV() const { return _blocksV; }

    // The block at block coordinates, or none outside the blocks or where the layout defines none.
    ExpansionBlock* GetBlock(std::int32_t u, std::int32_t v) const;
    // The block holding the cell (u / 8, v / 8), or none; a cell outside the grid is warned about
    // ("Out of bounds").
    ExpansionBlock* GetBlockForIndex(std::int32_t u, std::int32_t v) const;
    ExpansionBlock* GetBlockForIndex(GridIndex cell) const { return GetBlockForIndex(cell.u, cell.v); }
    static GridIndex GetExpansionIndex(GridIndex cell) { return GridIndex(cell.u / BlockSizeU, cell.v / BlockSizeV); }

    // The defined blocks, U outer and V inner.
    std::vector<ExpansionBlock*> AllBlocks() const;

private:
    GridSize _gridSize;
    std::int32_t _blocksU = 0;
    std::int32_t _blocksV = 0;
    std::vector<std::unique_ptr<ExpansionBlock>> _blocks;  // u + v * BlocksU, empty where undefined
};

}  // namespace kor
