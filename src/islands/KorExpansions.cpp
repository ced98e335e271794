#include "islands/KorExpansions.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace kor {

void KorExpansions::Initialize(StorageDictionary storage, const IslandSetup& islandSetup) {
    _gridSize = islandSetup.Size();
    _blocksU = (std::max(_gridSize.u, 0) + BlockSizeU - 1) / BlockSizeU;
    _blocksV = (std::max(_gridSize.v, 0) + BlockSizeV - 1) / BlockSizeV;
    _blocks.clear();
    _blocks.resize(static_cast<std::size_t>(_blocksU) * static_cast<std::size_t>(_blocksV));
    for (const IslandSetup::Expansion& expansion : islandSetup.Expansions()) {
        const GridIndex index = expansion.Index;
        if (index.u < 0 || index.v < 0 || index.u >= _blocksU || index.v >= _blocksV) continue;
        _blocks[static_cast<std::size_t>(index.u) + static_cast<std::size_t>(index.v) * _blocksU] =
            std::make_unique<ExpansionBlock>(storage.GetStorageDict(index.ToString()), index,
                                             GridSize(BlockSizeU, BlockSizeV));
    }
}

ExpansionBlock* KorExpansions::GetBlock(std::int32_t u, std::int32_t v) const {
    if (u < 0 || v < 0 || u >= _blocksU || v >= _blocksV) return nullptr;
    return _blocks[static_cast<std::size_t>(u) + static_cast<std::size_t>(v) * _blocksU].get();
}

ExpansionBlock* KorExpansions::GetBlockForIndex(std::int32_t u, std::int32_t v) const {
    // Integer division would put the cells just before the grid into the first block.
    if (u < 0 || v < 0) return nullptr;
    const GridIndex block = GetExpansionIndex(GridIndex(u, v));
    if (block.u >= _blocksU || block.v >= _blocksV) {
        if ((block.u >= _blocksU && u >= _gridSize.u) || (block.v >= _blocksV && v >= _gridSize.v))
            engine::Log::Warning("Out of bounds");
        return nullptr;
    }
    return GetBlock(block.u, block.v);
}

std::vector<ExpansionBlock*> KorExpansions::AllBlocks() const {
    std::vector<ExpansionBlock*> blocks;
    for (std::int32_t u = 0; u < _blocksU; ++u)
        for (std::int32_t v = 0; v < _blocksV; ++v)
            if (ExpansionBlock* block = GetBlock(u, v)) blocks.push_back(block);
    return blocks;
}

}  // namespace kor
