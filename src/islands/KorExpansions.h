// The land blocks of the loaded island, 8 x 8 cells each, as the island layout defines them: the
// view of the island's land model (CityLand, which it owns for as long as the island is open) and
// the front of its blocks (ExpansionBlock). The model keeps the blocks' state in the island's
// "Expansions" dictionary (one entry per block, keyed by its block coordinates in text form,
// "(1,2)"), which blocks can be bought now, unlocks initial and automatic blocks for free, moves the
// game-wide gold-price counter and places the signs and chests as records of the grid model.
//
// It follows every change of the land (the model's LandChangedEvent, raised by the land's commands
// and by its own first pass at load): the grid makes and drops the tiles' components, signs and
// chests are bound to their blocks, the cells of bought land announce it, the scenery of bought land
// is cleared over a second with dust where each item stood, a chest opened plays out, and the
// changes of the blocks are announced to the overlays.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "city/land/CityLand.h"
#include "currency/Currencies.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "islands/ExpansionBlock.h"
#include "islands/setup/IslandSetup.h"
#include "islands/tiles/GridTileContext.h"

namespace kor {

class ExpansionCostManager;
class GameStats;
class GridTile;
class IsometricGrid;
class Multipliers;

class KorExpansions : public engine::Component {
public:
    static constexpr std::string_view GoldCostCounterKey = LandPrices::GoldCostCounterKey;
    static constexpr std::int32_t BlockSizeU = CityLand::BlockSize.u;
    static constexpr std::int32_t BlockSizeV = CityLand::BlockSize.v;
    static constexpr float DestroyDuration = 1.0f;

    ~KorExpansions() override;

    // Builds a block for every expansion definition of the layout, each on its stored dictionary,
    // without a grid: nothing is unlocked or made buyable.
    void Initialize(StorageDictionary storage, const IslandSetup& islandSetup);
    // The island's blocks on its grid (after the grid is loaded): every block is created, then each
    // one's buyable state is worked out, which unlocks the initial blocks and the automatic blocks
    // next to owned land and places the signs and chests. The collaborators are not owned; the
    // statistics and the multipliers may be null.
    void Initialize(StorageDictionary storage, const Multipliers* multipliers, const IslandSetup& islandSetup,
                    GameStats* gameStats, IsometricGrid& isometricGrid, ExpansionCostManager* expansionCostManager);

    // What the signs and chests placed on the blocks are made with (set before Initialize; without
    // a configuration no sign or chest is placed).
    void SetTileContext(const GridTileContext& context) { _tileContext = context; }
    const GridTileContext& TileContext() const { return _tileContext; }

    // The island's land model (owned; none before Initialize).
    CityLand* Model() const { return _model.get(); }

    std::int32_t BlocksU() const { return _model != nullptr ? _model->BlocksU() : 0; }
    std::int32_t BlocksV() const { return _model != nullptr ? _model->BlocksV() : 0; }
    const std::vector<IslandSetup::Expansion>& ExpansionData() const { return _expansionData; }

    // The block at block coordinates, or none outside the blocks or where the layout defines none.
    ExpansionBlock* GetBlock(std::int32_t u, std::int32_t v) const;
    // The block holding the cell (u / 8, v / 8), or none; a cell outside the grid is warned about
    // ("Out of bounds").
    ExpansionBlock* GetBlockForIndex(std::int32_t u, std::int32_t v) const;
    ExpansionBlock* GetBlockForIndex(GridIndex cell) const { return GetBlockForIndex(cell.u, cell.v); }
    static GridIndex GetExpansionIndex(GridIndex cell) { return GridIndex(cell.u / BlockSizeU, cell.v / BlockSizeV); }
    // The front of a block of the model, or none.
    ExpansionBlock* ViewOf(const LandBlock& block) const { return GetBlock(block.U(), block.V()); }

    // The defined blocks, U outer and V inner.
    std::vector<ExpansionBlock*> AllBlocks() const;
    // Whether any block can be bought now.
    bool HaveExpansionsLeft() const { return _model != nullptr && _model->HaveExpansionsLeft(); }
    bool AreNeighboursUnlocked(const ExpansionBlock& block) const;

    // The game-wide gold-price counter in the game root (0 when missing).
    static std::int32_t GoldCostCounter() { return LandPrices::GoldCostCounter(); }
    static void SetGoldCostCounter(std::int32_t value) { LandPrices::SetGoldCostCounter(value); }

    // The game's own changes of a block (not a purchase: that is the land's command): made in the
    // model, counted in the statistics and followed at once. Unlock is false when the model refuses.
    bool Unlock(ExpansionBlock& block, const Currencies& spent);
    void UpdateBlock(ExpansionBlock& block, bool areNeighboursUnlocked);

    Event<void(ExpansionBlock& block)> ExpansionUnlockedEvent;
    Event<void(ExpansionBlock& block)> ExpansionCanUnlockChangedEvent;

protected:
    void OnDestroy() override;

private:
    void Build(StorageDictionary storage, CityGrid* grid, LandPrices prices);
    // Follows a change of the land step by step (see the header).
    void Follow(const LandChange& change);
    // A change the game made itself: counted (with the tiles it placed) and announced.
    void Complete(const LandChange& change);
    void ClearScenery(std::vector<engine::Handle<GridTile>> scenery);
    // Scenery still waiting for its dust on the cell goes at once (a sign or chest stands there now).
    void MakeRoomFor(GridIndex cell);
    void Unfollow();

    GridSize _gridSize;
    std::vector<IslandSetup::Expansion> _expansionData;
    std::unique_ptr<CityLand> _model;
    std::vector<std::unique_ptr<ExpansionBlock>> _blocks;  // u + v * BlocksU, empty where undefined
    GameStats* _gameStats = nullptr;          // not owned
    IsometricGrid* _isometricGrid = nullptr;  // not owned: a component of the island
    GridTileContext _tileContext;
    // The scenery of a block being bought, off the grid, waiting for the block's purchase to complete
    // to be cleared with its dust.
    std::map<const LandBlock*, std::vector<engine::Handle<GridTile>>> _sceneryToClear;
    // The scenery being cleared (none once gone).
    std::vector<engine::Handle<GridTile>> _clearing;
};

}  // namespace kor
