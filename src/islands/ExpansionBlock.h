// One land block of 8 x 8 cells of an island as the island shows it: the front of its block in the
// island's land model (LandBlock, in CityLand): where it lies, whether the player owns it, whether it
// can be bought now, its price (fixed the first time it is asked for), and the buy sign and chest
// that stand on it (the tile components at the anchors its model stores). Its changes go through the
// land model, which the island's expansions (KorExpansions, its owner) follow.
//
// A block made alone (without an island's expansions) keeps a model block of its own: it answers for
// its cells and its price, and is never unlocked. Cells of a block that reaches past the grid do not
// exist: every loop over the block's cells stays inside the grid.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "city/land/LandBlock.h"
#include "city/land/LandPrices.h"
#include "currency/Currencies.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/GridSize.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "islands/setup/IslandSetup.h"

namespace kor {

class BuySign;
class ExpansionChest;
class ExpansionCostManager;
class IsometricGrid;
class KorExpansions;
class Multipliers;

class ExpansionBlock {
public:
    static constexpr std::string_view UnlockedKey = LandBlock::UnlockedKey;
    static constexpr std::string_view PriceKey = LandBlock::PriceKey;
    static constexpr std::string_view BuySignIndexKey = LandBlock::BuySignIndexKey;
    static constexpr std::string_view ChestIndexKey = LandBlock::ChestIndexKey;
    static constexpr std::string_view PlacedChestKey = LandBlock::PlacedChestKey;

    // index: the block's coordinates, counted in blocks. A block made this way has no grid, no
    // price sources and no layout definition (it is never unlocked by itself).
    ExpansionBlock(StorageDictionary storage, GridIndex index, GridSize size);
    // A block alone over a grid. The collaborators are not owned; any may be null (no grid: no cells
    // are counted or marked; no cost manager: the default cost; no multipliers: a factor of 1). A
    // block stored as owned has its cells marked bought, and a chest standing at its stored anchor is
    // bound to it without its entry.
    ExpansionBlock(StorageDictionary storage, const Multipliers* multipliers, IsometricGrid* isometricGrid,
                   ExpansionCostManager* expansionCostManager, const IslandSetup::Expansion& definition, GridSize size);
    // The front of a block of the island's land (KorExpansions makes these; not owned, they outlive
    // it); a chest standing at its stored anchor is bound to it without its entry.
    ExpansionBlock(LandBlock& block, const LandPrices& prices, KorExpansions& owner, IsometricGrid* isometricGrid);
    ~ExpansionBlock();
    ExpansionBlock(const ExpansionBlock&) = delete;
    ExpansionBlock& operator=(const ExpansionBlock&) = delete;

    std::int32_t U() const { return _block->U(); }
    std::int32_t V() const { return _block->V(); }
    // The block's first cell, (8 U, 8 V).
    GridIndex Origin() const { return _block->Origin(); }
    GridSize Size() const { return _block->Size(); }
    bool InitiallyUnlocked() const { return _block->GetDefinition().initiallyUnlocked; }
    bool AutomaticUnlock() const { return _block->GetDefinition().automaticUnlock; }
    // Cells of the block inside the grid whose surface is not None (water counts).
    std::int32_t AvailableElements() const { return _block->AvailableElements(); }

    // Read from and written to "Unlocked" (false when missing); the write alone, marking nothing.
    bool Unlocked() const { return _block->Unlocked(); }
    void SetUnlocked(bool unlocked) const { _block->SetUnlocked(unlocked); }
    // Whether the block can be bought now; not stored.
    bool CanUnlock() const { return _block->CanUnlock(); }

    // The stored "Price", else computed now (drawing one base cost) and stored.
    Currencies Price();
    // The price by the rules (LandPrices), without storing it (draws one base cost).
    Currencies CalculatePrice();

    // Unlocks the block for free or for what was spent, as the game does itself (a purchase goes
    // through the land's purchase command): its cells, sign and neighbours follow at once, the
    // statistics count it. False (and a warning) when it is unlocked or cannot be bought now.
    bool Unlock(const Currencies& spent);
    // Works out again whether the block can be bought (an automatic or initial block that became
    // buyable unlocks for free), and its sign and chest.
    void UpdateBlock(bool areNeighboursUnlocked);

    std::string ToString() const;

    // The island's expansions that own the block (not owned), or none for a block made alone.
    KorExpansions* Owner() const { return _owner; }
    // The block of the land model (the island's, or the block's own).
    const LandBlock& Model() const { return *_block; }
    LandBlock& Model() { return *_block; }

    // The sign standing at the stored "BuySignIndex", bound to the block; none when none stands there.
    // Setting one stores its anchor (none: removes it) and binds it.
    kor::BuySign* BuySign();
    void SetBuySign(kor::BuySign* sign);
    // The chest standing at the stored "ChestIndex"; setting one stores its anchor and binds it with
    // its entry animation.
    ExpansionChest* Chest() const;
    void SetChest(ExpansionChest* chest);
    // Whether the block has had its chest (once in the whole game).
    bool PlacedChest() const { return _block->PlacedChest(); }
    void SetPlacedChest(bool placed) const { _block->SetPlacedChest(placed); }
    bool ShouldPlaceChest() const { return _block->GetDefinition().hasChest; }

    Event<void(ExpansionBlock& block, const Currencies& price)> UnlockedEvent;
    Event<void(ExpansionBlock& block, bool canUnlock)> CanUnlockChangedEvent;

private:
    // The tile component at the stored anchor, or none.
    template <class T>
    T* TileAt(std::optional<GridIndex> anchor) const;
    void BindStoredChest();

    std::unique_ptr<LandBlock> _ownBlock;  // a block made alone keeps its model here
    LandBlock* _block;                     // not owned unless it is _ownBlock
    LandPrices _prices;
    IsometricGrid* _isometricGrid = nullptr;  // not owned: the island's grid
    KorExpansions* _owner = nullptr;          // not owned
};

}  // namespace kor
