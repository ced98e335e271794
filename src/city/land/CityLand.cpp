/*
 * Works out which blocks can be bought and carries an unlock through block state, grid records and
 * notes in a LandChange. UpdateBlock and Unlock call each other: a block that becomes buyable may
 * unlock at once, and each unlock updates its edge neighbours, so one call can run through a chain
 * of blocks. Signs and chests are both placed by TryPlace, and their stored anchors are checked
 * against the grid when read. A removal is noted before the grid drops the record, while it can
 * still be read.
 */
#include "city/land/CityLand.h"

#include <algorithm>
#include <utility>

#include "economy/statistics/GameStats.h"
#include "economy/statistics/IStatisticsGrid.h"
#include "foundation/utilities/ListExtensions.h"

namespace kor {

namespace {

// The island's grid model as the statistics read the cells of a block bought.
class GridCells final : public IStatisticsGrid {
public:
    explicit GridCells(const CityGrid& grid) : _grid(&grid) {}

    std::optional<SurfaceType> StatisticsCellSurface(std::int32_t u, std::int32_t v) const override {
        if (!_grid->IsWithinBounds(u, v)) return std::nullopt;
        return _grid->Surface(GridIndex(u, v));
    }
    std::vector<const IStatisticsTile*> StatisticsTiles() const override {
        std::vector<const IStatisticsTile*> tiles;
        // A tile covering several cells is listed once, at its anchor: a 2 by 2 tile is met on
        // four cells but pushed on one.
        for (std::int32_t v = 0; v < _grid->Size().v; ++v)
            for (std::int32_t u = 0; u < _grid->Size().u; ++u)
                if (const TileRecord* record = _grid->RecordAt(GridIndex(u, v)); record != nullptr && record->Anchor() == GridIndex(u, v))
                    tiles.push_back(record);
        return tiles;
    }

private:
    const CityGrid* _grid;  // not owned
};

}  // namespace

CityLand::CityLand(StorageDictionary storage, const std::vector<LandBlock::Definition>& definitions, CityGrid* grid,
                   LandPrices prices, CityGrid::PropertiesLookup tiles)
    : _grid(grid), _prices(std::move(prices)), _tiles(std::move(tiles)) {
    // The extents must be known before any block gets its slot, because the slot number depends on
    // _blocksU. Indices (0,0) and (2,1) give 3 by 2, so six slots, with (2,1) in slot 2 + 1 * 3 =
    // 5.
    for (const LandBlock::Definition& definition : definitions) {
        if (definition.index.u < 0 || definition.index.v < 0) continue;
        _blocksU = std::max(_blocksU, definition.index.u + 1);
        _blocksV = std::max(_blocksV, definition.index.v + 1);
    }
    _blocks.resize(static_cast<std::size_t>(_blocksU) * static_cast<std::size_t>(_blocksV));
    for (const LandBlock::Definition& definition : definitions) {
        if (definition.index.u < 0 || definition.index.v < 0) continue;
        auto& slot = _blocks[static_cast<std::size_t>(definition.index.u) +
                             static_cast<std::size_t>(definition.index.v) * static_cast<std::size_t>(_blocksU)];
        slot = std::make_unique<LandBlock>(storage.GetStorageDict(definition.index.ToString()), definition, BlockSize, grid);
        // The grid's bought marks are set from the block's stored state, on cells without a
        // surface too.
        if (_grid != nullptr && slot->Unlocked())
            for (const GridIndex cell : slot->Cells(*_grid, false)) _grid->SetUnlocked(cell, true);
    }
}

LandBlock* CityLand::GetBlock(std::int32_t u, std::int32_t v) const {
    if (u < 0 || v < 0 || u >= _blocksU || v >= _blocksV) return nullptr;
    return _blocks[static_cast<std::size_t>(u) + static_cast<std::size_t>(v) * static_cast<std::size_t>(_blocksU)].get();
}

LandBlock* CityLand::BlockForCell(GridIndex cell) const {
    // Integer division would put the cells just before the grid into the first block.
    if (cell.u < 0 || cell.v < 0) return nullptr;
    // With blocks of 8 by 8, cell (17,5) falls in block (2,0); GetBlock turns away a cell past the
    // last block.
    return GetBlock(cell.u / BlockSize.u, cell.v / BlockSize.v);
}

std::vector<LandBlock*> CityLand::AllBlocks() const {
    std::vector<LandBlock*> blocks;
    for (std::int32_t u = 0; u < _blocksU; ++u)
        for (std::int32_t v = 0; v < _blocksV; ++v)
            if (LandBlock* block = GetBlock(u, v)) blocks.push_back(block);
    return blocks;
}

bool CityLand::AreNeighboursUnlocked(const LandBlock& block) const {
    const std::int32_t u = block.U(), v = block.V();
    for (const GridIndex n : {GridIndex(u + 1, v), GridIndex(u - 1, v), GridIndex(u, v + 1), GridIndex(u, v - 1)}) {
        const LandBlock* neighbour = GetBlock(n.u, n.v);
        if (neighbour != nullptr && neighbour->Unlocked()) return true;
    }
    return false;
}

const TileRecord* CityLand::RecordOfKind(std::optional<GridIndex> anchor, std::string_view kind) const {
    if (_grid == nullptr || !anchor) return nullptr;
    const TileRecord* record = _grid->RecordAt(*anchor);
    // RecordAt answers for any cell a tile covers, so the anchor must match as well as the kind. A
    // stored anchor whose tile is gone or of another kind gives null.
    return record != nullptr && record->Anchor() == *anchor && record->PrefabName() == kind ? record : nullptr;
}

void CityLand::Start(LandChange& change) {
    // Neighbours are looked up at each block's turn, so a block unlocked earlier in this pass
    // already counts for those after it.
    for (LandBlock* block : AllBlocks()) UpdateBlock(*block, AreNeighboursUnlocked(*block), change);
}

void CityLand::UpdateBlock(LandBlock& block, bool areNeighboursUnlocked, LandChange& change) {
    const bool canUnlock = block.Unlocked() ? false : (areNeighboursUnlocked || block.GetDefinition().initiallyUnlocked);
    // Only a change of state is noted or leads to an unlock. The sign and chest below are checked
    // on each call, so one that found no room earlier gets another try.
    if (canUnlock != block.CanUnlock()) {
        block.SetCanUnlock(canUnlock);
        if (canUnlock) {
            _unlockable.insert(&block);
        } else {
            _unlockable.erase(&block);
        }
        change.CanUnlockChanged(block, canUnlock);
        // The block must be marked buyable before this call, since Unlock refuses one that is not.
        // Afterwards it is owned, so no sign is placed below, while a chest still can be.
        if (canUnlock && (block.GetDefinition().automaticUnlock || block.GetDefinition().initiallyUnlocked))
            Unlock(block, Currencies(), change);
    }
    UpdateBuySign(block, change);
    UpdateChest(block, change);
}

bool CityLand::Unlock(LandBlock& block, const Currencies& spent, LandChange& change) {
    if (block.Unlocked() || !block.CanUnlock()) return false;
    // Both flags are set before the rest runs: the sign goes because the block is no longer
    // buyable, neighbours count it as owned, and a neighbour that unlocks and updates this block
    // in turn finds no change of state, which ends the recursion.
    block.SetUnlocked(true);
    block.SetCanUnlock(false);
    if (_grid != nullptr) {
        for (const GridIndex cell : block.Cells(*_grid, false)) _grid->SetUnlocked(cell, true);
        change.Note(LandChange::Kind::CellsUnlocked, block);
    }
    UpdateBuySign(block, change);
    LandPrices::SetGoldCostCounter(LandPrices::CounterAfterUnlock(LandPrices::GoldCostCounter(), spent));
    _unlockable.erase(&block);
    const std::int32_t u = block.U(), v = block.V();
    // Say A is bought, B beside it is automatic and C beyond B is ordinary: A updates B, B unlocks
    // and updates C, and C becomes buyable. B's Unlocked note therefore comes before A's, which
    // waits for this loop to end.
    for (const GridIndex n : {GridIndex(u + 1, v), GridIndex(u - 1, v), GridIndex(u, v + 1), GridIndex(u, v - 1)})
        if (LandBlock* neighbour = GetBlock(n.u, n.v)) UpdateBlock(*neighbour, AreNeighboursUnlocked(*neighbour), change);
    ClearScenery(block, change);
    change.Note(LandChange::Kind::Unlocked, block, spent);
    return true;
}

void CityLand::UpdateBuySign(LandBlock& block, LandChange& change) {
    if (!CanPlaceTiles()) return;  // visited islands are not for sale
    const TileRecord* sign = SignOf(block);
    // An anchor where no sign stands (any more) is forgotten.
    if (sign == nullptr && block.BuySignIndex()) block.SetBuySignIndex(std::nullopt);
    if (block.CanUnlock() && sign == nullptr) {
        std::vector<GridIndex> cells = block.Cells(*_grid, true);
        if (cells.empty()) return;
        std::int32_t minU = cells.front().u, maxU = minU, minV = cells.front().v, maxV = minV;
        for (const GridIndex cell : cells) {
            minU = std::min(minU, cell.u);
            maxU = std::max(maxU, cell.u);
            minV = std::min(minV, cell.v);
            maxV = std::max(maxV, cell.v);
        }
        // Nearest the middle of the block's surfaced cells first.
        const std::int32_t centreU = minU + (maxU - minU) / 2, centreV = minV + (maxV - minV) / 2;
        // Squared distance is enough for ordering and stays in integers. For surfaced cells from u
        // 8 to 15 the centre is 8 + 7 / 2 = 11, so u 10 and u 12 in one row are equally near, and
        // std::sort leaves the order of such ties open.
        const auto distance = [centreU, centreV](GridIndex cell) {
            return (cell.u - centreU) * (cell.u - centreU) + (cell.v - centreV) * (cell.v - centreV);
        };
        std::sort(cells.begin(), cells.end(), [&distance](GridIndex a, GridIndex b) { return distance(a) < distance(b); });
        for (const GridIndex cell : cells) {
            // The first cell that takes the sign wins. When none does, no anchor is stored and a
            // later update tries again.
            if (TryPlace(BuySignKind, cell, block, LandChange::Kind::SignPlaced, change) != nullptr) {
                block.SetBuySignIndex(cell);
                return;
            }
        }
    } else if (!block.CanUnlock() && sign != nullptr) {
        block.SetBuySignIndex(std::nullopt);
        change.Removed(LandChange::Kind::TileRemoved, block, *sign);
        _grid->Remove(*sign);
    }
}

void CityLand::UpdateChest(LandBlock& block, LandChange& change) {
    if (!CanPlaceTiles()) return;
    // The placed flag stays set after the chest is opened, which keeps a second one from
    // appearing. It is set only once a cell has taken the chest, so a failed round leaves the
    // block eligible.
    if (!block.GetDefinition().hasChest || (!block.Unlocked() && !block.CanUnlock()) || block.PlacedChest() ||
        ChestOf(block) != nullptr)
        return;
    std::vector<GridIndex> cells = block.Cells(*_grid, true);
    ListExtensions::Shuffle(cells);
    for (const GridIndex cell : cells) {
        if (TryPlace(ChestKind, cell, block, LandChange::Kind::ChestPlaced, change) != nullptr) {
            block.SetPlacedChest(true);
            block.SetChestIndex(cell);
            return;
        }
    }
}

const TileRecord* CityLand::TryPlace(std::string_view kind, GridIndex cell, LandBlock& block, LandChange::Kind placed,
                                     LandChange& change) {
    const GridTileProperties* properties = _tiles ? _tiles(kind) : nullptr;
    if (properties == nullptr || !_grid->IsWithinBounds(cell, properties->Size())) return nullptr;
    // Scenery gives way; anything else keeps its cell.
    std::vector<const TileRecord*> scenery;
    const GridSize size = properties->Size();
    // The footprint runs from the anchor towards lower u and v: a 2 by 2 tile on (5,5) covers u 4
    // to 5 and v 4 to 5. Scenery is only collected here, so meeting another kind of tile on the
    // last cell still leaves the grid as it was.
    for (std::int32_t v = cell.v; v > cell.v - size.v; --v) {
        for (std::int32_t u = cell.u; u > cell.u - size.u; --u) {
            const TileRecord* standing = _grid->RecordAt(GridIndex(u, v));
            if (standing == nullptr) continue;
            if (standing->GetKind() != TileRecord::Kind::Scenery) return nullptr;
            if (std::find(scenery.begin(), scenery.end(), standing) == scenery.end()) scenery.push_back(standing);
        }
    }
    for (const TileRecord* standing : scenery) {
        change.Removed(LandChange::Kind::TileRemoved, block, *standing);
        _grid->Remove(*standing);
    }
    const TileRecord* record = _grid->Add(CityGrid::NewTile{.uniqueIdentifier = {},
                                                            .prefabName = std::string(kind),
                                                            .properties = properties,
                                                            .size = size,
                                                            .mirrored = false,
                                                            .storage = StorageDictionary(),
                                                            .savedKey = {}},
                                          cell, true);
    if (record != nullptr) change.Placed(placed, block, *record);
    return record;
}

void CityLand::ClearScenery(LandBlock& block, LandChange& change) {
    if (_grid == nullptr) return;
    std::vector<const TileRecord*> scenery;
    // A piece of scenery is collected once however many cells it covers, and one that only partly
    // reaches into the block is cleared whole.
    for (const GridIndex cell : block.Cells(*_grid, false)) {
        const TileRecord* standing = _grid->RecordAt(cell);
        if (standing != nullptr && standing->GetKind() == TileRecord::Kind::Scenery &&
            std::find(scenery.begin(), scenery.end(), standing) == scenery.end())
            scenery.push_back(standing);
    }
    // In the order its view clears them in.
    ListExtensions::Shuffle(scenery);
    for (const TileRecord* standing : scenery) {
        change.Removed(LandChange::Kind::SceneryCleared, block, *standing);
        _grid->Remove(*standing);
    }
}

void CityLand::TakeChest(LandBlock& block, LandChange& change) {
    // The lookup goes through the stored anchor, so it must come before the anchor is cleared. An
    // anchor without its chest is still forgotten, with nothing noted.
    const TileRecord* chest = ChestOf(block);
    block.SetChestIndex(std::nullopt);
    if (chest == nullptr) return;
    change.Removed(LandChange::Kind::ChestOpened, block, *chest);
    _grid->Remove(*chest);
}

void CityLand::Count(const LandChange& change, GameStats& stats, bool placements) const {
    if (placements)
        for (const TileRecord* placed : change.PlacedTiles()) stats.OnBuildingBuilt(placed, false);
    // Placements are counted without the grid model, but a block's cells can only be read through
    // it.
    if (_grid == nullptr) return;
    const GridCells cells(*_grid);
    for (const LandBlock* block : change.UnlockedBlocks()) stats.OnNewBlockUnlocked(cells, block->Origin(), block->Size());
}

}  // namespace kor
