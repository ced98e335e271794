// The city model of an island's land: its blocks (LandBlock) as the layout defines them, which of
// them can be bought now (those touching an owned block along an edge, and the initial ones), and
// every change of them: the initial and automatic blocks unlocked for free (chaining through
// neighbouring automatic blocks), a block bought, its cells marked bought in the island's grid
// model, the game-wide gold-price counter moved, the buy signs and chests placed and taken away as
// records of the grid (one save entry each: the island's map is never rewritten), the scenery of
// bought land cleared, a chest opened.
//
// Changes are silent and note what they did in a LandChange; whoever made one (a command, once it is
// paid; the island's first pass at its load) announces it with LandChangedEvent, and the view of the
// land (KorExpansions) follows it: the grid's components, the cells' events, the overlays, the dust.
//
// Owned by the island's expansions (KorExpansions) for as long as the island is open; the grid model
// it places on is the island grid's and outlives it. A visited island's land (a read-only grid) has
// no signs and chests. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "city/grid/CityGrid.h"
#include "city/land/LandBlock.h"
#include "city/land/LandChange.h"
#include "city/land/LandPrices.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class GameStats;

class CityLand {
public:
    static constexpr GridSize BlockSize{8, 8};
    // The tile kinds (prefab names and configurations' base keys) of the sign and the chest.
    static constexpr std::string_view BuySignKind = "BuySign";
    static constexpr std::string_view ChestKind = "ExpansionChest";

    // A block for each definition (those with a negative index are ignored), each on the entry of
    // `storage` under its index's text ("(1,2)"), over the island's grid model (none: the blocks
    // alone, no cell is counted or marked and nothing is placed). The cells of blocks bought already
    // are marked bought in the grid. `tiles` gives the sign's and the chest's configurations (none
    // for one: it is never placed).
    CityLand(StorageDictionary storage, const std::vector<LandBlock::Definition>& definitions, CityGrid* grid,
             LandPrices prices, CityGrid::PropertiesLookup tiles);
    CityLand(const CityLand&) = delete;
    CityLand& operator=(const CityLand&) = delete;

    std::int32_t BlocksU() const { return _blocksU; }
    std::int32_t BlocksV() const { return _blocksV; }
    // The block at block coordinates, or none outside the blocks or where the layout defines none.
    LandBlock* GetBlock(std::int32_t u, std::int32_t v) const;
    // The block holding the cell, or none (also for a cell before the grid).
    LandBlock* BlockForCell(GridIndex cell) const;
    // The defined blocks, U outer and V inner.
    std::vector<LandBlock*> AllBlocks() const;
    // Any edge neighbour ((U + 1, V), (U - 1, V), (U, V + 1), (U, V - 1)) exists and is owned.
    bool AreNeighboursUnlocked(const LandBlock& block) const;
    // Whether any block can be bought now.
    bool HaveExpansionsLeft() const { return !_unlockable.empty(); }
    const LandPrices& Prices() const { return _prices; }
    // The island's grid model (not owned), or none.
    CityGrid* Grid() const { return _grid; }

    // The records of the block's sign and chest standing where its stored anchors say, or none.
    const TileRecord* SignOf(const LandBlock& block) const { return RecordOfKind(block.BuySignIndex(), BuySignKind); }
    const TileRecord* ChestOf(const LandBlock& block) const { return RecordOfKind(block.ChestIndex(), ChestKind); }

    // ---- Changes (silent; each notes what it did in `change`).
    // The island's first pass: every block's buyable state worked out (U outer, V inner), which
    // unlocks the initial blocks and the automatic ones beside owned land and places the signs and
    // chests.
    void Start(LandChange& change);
    // Unlocks the block for `spent` (empty: free): its cells bought, its sign taken away, the
    // gold-price counter moved, its neighbours' buyable state worked out again (an automatic one
    // unlocks in turn; signs and chests appear), its scenery cleared. False, changing nothing, when
    // it is owned already or cannot be bought now.
    bool Unlock(LandBlock& block, const Currencies& spent, LandChange& change);
    // The block's chest taken off the grid and the block (it never comes back: "PlacedChest" stays).
    void TakeChest(LandBlock& block, LandChange& change);
    // Works out again whether the block can be bought (an automatic or initial block that became
    // buyable unlocks for free), and its sign and chest.
    void UpdateBlock(LandBlock& block, bool areNeighboursUnlocked, LandChange& change);

    // Counts a change in the statistics: every block bought (its cells by their surfaces) and, with
    // `placements`, every sign and chest placed as the game's own tiles are counted when placed.
    void Count(const LandChange& change, GameStats& stats, bool placements) const;

    void Announce(const LandChange& change) const { LandChangedEvent.Invoke(change); }
    Event<void(const LandChange& change)> LandChangedEvent;

private:
    // A sign stands exactly while the block can be bought.
    void UpdateBuySign(LandBlock& block, LandChange& change);
    // A chest of the layout appears once the block is owned or buyable, once in the whole game.
    void UpdateChest(LandBlock& block, LandChange& change);
    // A new record of the kind on the cell, scenery there giving way; none when another tile stands
    // there, the footprint leaves the grid or the kind has no configuration.
    const TileRecord* TryPlace(std::string_view kind, GridIndex cell, LandBlock& block, LandChange::Kind placed,
                               LandChange& change);
    void ClearScenery(LandBlock& block, LandChange& change);
    const TileRecord* RecordOfKind(std::optional<GridIndex> anchor, std::string_view kind) const;
    bool CanPlaceTiles() const { return _grid != nullptr && !_grid->ReadOnly(); }

    CityGrid* _grid;  // not owned
    LandPrices _prices;
    CityGrid::PropertiesLookup _tiles;
    std::int32_t _blocksU = 0;
    std::int32_t _blocksV = 0;
    std::vector<std::unique_ptr<LandBlock>> _blocks;  // u + v * BlocksU, empty where undefined
    std::set<const LandBlock*> _unlockable;
};

}  // namespace kor
