/*
 * Joins a land model block to the tiles that stand on the grid: ownership, price and anchors come
 * from the LandBlock, while the sign and chest are looked up through those anchors on each call,
 * so no tile pointer is kept here. Two constructors build a LandBlock into _ownBlock and point
 * _block at it; the third borrows one and sets _owner as well. Unlock and UpdateBlock hand the
 * work to that owner, so without one they change nothing.
 */
#include "islands/ExpansionBlock.h"

#include <utility>

#include "engine/core/Log.h"
#include "islands/ExpansionCostManager.h"
#include "islands/KorExpansions.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/BuySign.h"
#include "islands/tiles/ExpansionChest.h"

namespace kor {

namespace {

LandBlock::Definition DefinitionOf(const IslandSetup::Expansion& expansion) {
    return LandBlock::Definition{.index = expansion.Index,
                                 .initiallyUnlocked = expansion.InitiallyUnlocked,
                                 .automaticUnlock = expansion.AutomaticallyUnlocked,
                                 .hasChest = expansion.HasExpansionChest};
}

}  // namespace

// _ownBlock is declared before _block and so is built first; in the other member order _block
// would take its pointer from an unbuilt _ownBlock.
ExpansionBlock::ExpansionBlock(StorageDictionary storage, GridIndex index, GridSize size)
    : _ownBlock(std::make_unique<LandBlock>(std::move(storage), LandBlock::Definition{.index = index}, size, nullptr)),
      _block(_ownBlock.get()) {}

ExpansionBlock::ExpansionBlock(StorageDictionary storage, const Multipliers* multipliers, IsometricGrid* isometricGrid,
                               ExpansionCostManager* expansionCostManager, const IslandSetup::Expansion& definition,
                               GridSize size)
    : _ownBlock(std::make_unique<LandBlock>(std::move(storage), DefinitionOf(definition), size,
                                            isometricGrid != nullptr ? &isometricGrid->Model() : nullptr)),
      _block(_ownBlock.get()),
      _prices(ExpansionCostManager::Prices(expansionCostManager, multipliers)),
      _isometricGrid(isometricGrid) {
    if (_isometricGrid == nullptr) return;
    // Brings the grid cells in line with the stored state; the constructor that takes an owner
    // leaves the cells alone.
    if (Unlocked())
        for (const GridIndex cell : _block->Cells(_isometricGrid->Model(), false)) (*_isometricGrid)[cell].SetUnlocked(true);
    BindStoredChest();
}

ExpansionBlock::ExpansionBlock(LandBlock& block, const LandPrices& prices, KorExpansions& owner,
                               IsometricGrid* isometricGrid)
    : _block(&block), _prices(prices), _isometricGrid(isometricGrid), _owner(&owner) {
    BindStoredChest();
}

ExpansionBlock::~ExpansionBlock() = default;

void ExpansionBlock::BindStoredChest() {
    // A chest left from an earlier run is bound without its entry.
    if (ExpansionChest* chest = Chest()) chest->Initialize(*this, false);
}

template <class T>
T* ExpansionBlock::TileAt(std::optional<GridIndex> anchor) const {
    if (_isometricGrid == nullptr || !anchor || !_isometricGrid->IsWithinBounds(*anchor)) return nullptr;
    auto* tile = dynamic_cast<T*>(_isometricGrid->GetTileAt(*anchor));
    // The tile found may merely cover this cell, so it counts only when the cell is its own
    // anchor: for a stored anchor (9, 9), a tile anchored at (10, 10) gives none.
    return tile != nullptr && tile->Index() == *anchor ? tile : nullptr;
}

kor::BuySign* ExpansionBlock::BuySign() {
    kor::BuySign* sign = TileAt<kor::BuySign>(_block->BuySignIndex());
    // A sign not yet bound to this block is bound on the way out, so this getter can change the
    // sign.
    if (sign != nullptr && sign->Block() != this) sign->Initialize(*this);
    return sign;
}

void ExpansionBlock::SetBuySign(kor::BuySign* sign) {
    // The anchor is the sign's own Index, so the sign must be placed on the grid before this call.
    // Null leaves the tile itself on the grid.
    _block->SetBuySignIndex(sign != nullptr ? std::optional<GridIndex>(sign->Index()) : std::nullopt);
    if (sign != nullptr) sign->Initialize(*this);
}

ExpansionChest* ExpansionBlock::Chest() const { return TileAt<ExpansionChest>(_block->ChestIndex()); }

void ExpansionBlock::SetChest(ExpansionChest* chest) {
    _block->SetChestIndex(chest != nullptr ? std::optional<GridIndex>(chest->Index()) : std::nullopt);
    if (chest != nullptr) chest->Initialize(*this, true);
}

Currencies ExpansionBlock::Price() { return _prices.Fix(*_block); }

// Each call may move the cost sequence on, so two calls can give different prices; Price avoids
// this by storing its result.
Currencies ExpansionBlock::CalculatePrice() { return _prices.Calculate(*_block); }

bool ExpansionBlock::Unlock(const Currencies& spent) {
    // A missing owner shares this warning: a block that could be bought then logs "(False True)".
    if (Unlocked() || !CanUnlock() || _owner == nullptr) {
        engine::Log::Warning(std::string("Unlocked || !CanUnlock  (") + (Unlocked() ? "True" : "False") + " " +
                             (CanUnlock() ? "True" : "False") + ")");
        return false;
    }
    return _owner->Unlock(*this, spent);
}

void ExpansionBlock::UpdateBlock(bool areNeighboursUnlocked) {
    if (_owner != nullptr) _owner->UpdateBlock(*this, areNeighboursUnlocked);
}

// U and V count blocks while Origin counts cells: block (2, 1) has its origin at cell (16, 8).
std::string ExpansionBlock::ToString() const {
    return "[ExpansionBlock: U=" + std::to_string(U()) + ", V=" + std::to_string(V()) + ", Origin=" + Origin().ToString() +
           ", Size=(" + std::to_string(Size().u) + "," + std::to_string(Size().v) + "), Unlocked=" +
           (Unlocked() ? "True" : "False") + "]";
}

}  // namespace kor
