// The land blocks of the loaded island, 8 x 8 cells each, as the island layout defines them, with
// their unlock state kept in the island's "Expansions" dictionary (one entry per block, keyed by
// its block coordinates in text form, "(1,2)"). It keeps which blocks can be bought now (those
// touching an owned block along an edge), unlocks initial and automatic blocks for free (chaining
// through neighbouring automatic blocks), moves the game-wide gold-price counter on each unlock,
// clears the scenery of an unlocked block and announces every change.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "currency/Currencies.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "islands/ExpansionBlock.h"
#include "foundation/config/tiles/GridIndex.h"
#include "islands/setup/IslandSetup.h"
#include "islands/tiles/GridTileContext.h"

namespace kor {

class BuilderBase;
class ExpansionCostManager;
class GameStats;
class IsometricGrid;
class Multipliers;

class KorExpansions : public engine::Component {
public:
    static constexpr std::string_view GoldCostCounterKey = "ExpansionsGoldCostCounter";
    static constexpr std::int32_t BlockSizeU = 8;
    static constexpr std::int32_t BlockSizeV = 8;
    static constexpr float DestroyDuration = 1.0f;

    // Builds a block for every expansion definition of the layout, each on its stored dictionary,
    // without a grid: nothing is unlocked or made buyable.
    void Initialize(StorageDictionary storage, const IslandSetup& islandSetup);
    // The island's blocks on its grid (after the grid is loaded): every block is created, then each
    // one's buyable state is worked out, which unlocks the initial blocks and the automatic blocks
    // next to owned land. The collaborators are not owned; the statistics and the multipliers may
    // be null.
    void Initialize(StorageDictionary storage, const Multipliers* multipliers, const IslandSetup& islandSetup,
                    GameStats* gameStats, IsometricGrid& isometricGrid, ExpansionCostManager* expansionCostManager);

    // What the signs and chests placed on the blocks are made with (set before Initialize; without
    // a configuration no sign or chest is placed).
    void SetTileContext(const GridTileContext& context) { _tileContext = context; }
    const GridTileContext& TileContext() const { return _tileContext; }
    // The build mode that places the signs and chests (it tests the fit and announces them like any
    // tile); none: they go straight onto the grid. Not owned: a component of the same island.
    void SetBuilder(BuilderBase* builder) { _builder = builder; }
    BuilderBase* Builder() const { return _builder; }

    std::int32_t BlocksU() const { return _blocksU; }
    std::int32_t BlocksV() const { return _blocksV; }
    const std::vector<IslandSetup::Expansion>& ExpansionData() const { return _expansionData; }

    // The block at block coordinates, or none outside the blocks or where the layout defines none.
    ExpansionBlock* GetBlock(std::int32_t u, std::int32_t v) const;
    // The block holding the cell (u / 8, v / 8), or none; a cell outside the grid is warned about
    // ("Out of bounds").
    ExpansionBlock* GetBlockForIndex(std::int32_t u, std::int32_t v) const;
    ExpansionBlock* GetBlockForIndex(GridIndex cell) const { return GetBlockForIndex(cell.u, cell.v); }
    static GridIndex GetExpansionIndex(GridIndex cell) { return GridIndex(cell.u / BlockSizeU, cell.v / BlockSizeV); }

    // The defined blocks, U outer and V inner.
    std::vector<ExpansionBlock*> AllBlocks() const;
    // Whether any block can be bought now.
    bool HaveExpansionsLeft() const { return !_unlockableBlocks.empty(); }
    bool AreNeighboursUnlocked(const ExpansionBlock& block) const;

    // The game-wide gold-price counter in the game root (0 when missing).
    static std::int32_t GoldCostCounter();
    static void SetGoldCostCounter(std::int32_t value);

    Event<void(ExpansionBlock& block)> ExpansionUnlockedEvent;
    Event<void(ExpansionBlock& block)> ExpansionCanUnlockChangedEvent;

private:
    void CreateBlocks(StorageDictionary storage);
    void OnBlockCanUnlockChanged(ExpansionBlock& block, bool canUnlock);
    void OnBlockUnlocked(ExpansionBlock& block, const Currencies& spent);
    void RemoveScenery(const ExpansionBlock& block);

    GridSize _gridSize;
    std::int32_t _blocksU = 0;
    std::int32_t _blocksV = 0;
    std::vector<std::unique_ptr<ExpansionBlock>> _blocks;  // u + v * BlocksU, empty where undefined
    std::set<const ExpansionBlock*> _unlockableBlocks;
    std::vector<IslandSetup::Expansion> _expansionData;
    const Multipliers* _multipliers = nullptr;             // not owned
    GameStats* _gameStats = nullptr;                        // not owned
    IsometricGrid* _isometricGrid = nullptr;                // not owned: a component of the island
    ExpansionCostManager* _expansionCostManager = nullptr;  // not owned
    GridTileContext _tileContext;
    BuilderBase* _builder = nullptr;  // not owned
};

}  // namespace kor
