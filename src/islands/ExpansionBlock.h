// One land block of 8 x 8 cells of an island: where it lies, whether the player owns it, whether it
// can be bought now (it touches an owned block along an edge), and its price, fixed the first time
// it is asked for. The unlock state and the price live in the block's own dictionary of the island's
// "Expansions" storage. Cells of a block that reaches past the grid do not exist: every loop over the
// block's cells stays inside the grid.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "currency/Currencies.h"
#include "engine/core/Handle.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/config/tiles/GridSize.h"
#include "foundation/config/tiles/GridIndex.h"
#include "islands/setup/IslandSetup.h"

namespace kor {

class BuySign;
class ExpansionChest;
class ExpansionCostManager;
class GridTile;
class IsometricGrid;
class KorExpansions;
class Multipliers;

class ExpansionBlock {
public:
    static constexpr std::string_view UnlockedKey = "Unlocked";
    static constexpr std::string_view PriceKey = "Price";
    static constexpr std::string_view BuySignIndexKey = "BuySignIndex";
    static constexpr std::string_view ChestIndexKey = "ChestIndex";
    static constexpr std::string_view PlacedChestKey = "PlacedChest";

    // index: the block's coordinates, counted in blocks. A block made this way has no grid, no
    // price sources and no layout definition (it is never unlocked by itself).
    ExpansionBlock(StorageDictionary storage, GridIndex index, GridSize size);
    // The collaborators are not owned; any may be null (no grid: no cells are marked; no cost
    // manager: the default cost; no multipliers: a factor of 1).
    ExpansionBlock(StorageDictionary storage, const Multipliers* multipliers, IsometricGrid* isometricGrid,
                   ExpansionCostManager* expansionCostManager, const IslandSetup::Expansion& definition, GridSize size);

    std::int32_t U() const { return _u; }
    std::int32_t V() const { return _v; }
    // The block's first cell, (8 U, 8 V).
    GridIndex Origin() const { return _origin; }
    GridSize Size() const { return _size; }
    bool InitiallyUnlocked() const { return _initiallyUnlocked; }
    bool AutomaticUnlock() const { return _automaticUnlock; }
    // Cells of the block inside the grid whose surface is not None (water counts).
    std::int32_t AvailableElements() const { return _availableElements; }

    // Read from and written to "Unlocked" (false when missing).
    bool Unlocked() const { return _storage.Get<bool>(UnlockedKey, false); }
    void SetUnlocked(bool unlocked) const { _storage.Set(UnlockedKey, unlocked); }
    // Whether the block can be bought now; not stored.
    bool CanUnlock() const { return _canUnlock; }

    // The stored "Price", else computed now (drawing one base cost) and stored.
    Currencies Price();
    // The price by the rules below, without storing it (draws one base cost).
    Currencies CalculatePrice();

    // Unlocks the block: false (and a warning) when it is unlocked or cannot be bought now.
    bool Unlock(const Currencies& spent);
    // Recomputes CanUnlock; an automatic or initial block that became buyable unlocks for free.
    void UpdateBlock(bool areNeighboursUnlocked);

    std::string ToString() const;

    // The island's expansions that own the block (not owned), or none for a block made alone.
    KorExpansions* Owner() const { return _owner; }
    void SetOwner(KorExpansions* owner) { _owner = owner; }

    // The sign standing on the block, found from the stored "BuySignIndex" when not known yet (a tile
    // of another kind there clears the index); setting one stores its anchor and binds it.
    kor::BuySign* BuySign();
    void SetBuySign(kor::BuySign* sign);
    // The chest on the block, found from the stored "ChestIndex"; setting one stores its anchor and
    // binds it with its entry animation.
    ExpansionChest* Chest();
    void SetChest(ExpansionChest* chest);
    // Whether the block has had its chest (once in the whole game).
    bool PlacedChest() const { return _storage.Get<bool>(PlacedChestKey, false); }
    void SetPlacedChest(bool placed) const { _storage.Set(PlacedChestKey, placed); }
    bool ShouldPlaceChest() const { return _shouldPlaceChest; }

    Event<void(ExpansionBlock& block, const Currencies& price)> UnlockedEvent;
    Event<void(ExpansionBlock& block, bool canUnlock)> CanUnlockChangedEvent;

private:
    // Marks the block's cells (inside the grid) unlocked, raising each cell's event.
    void MarkCellsUnlocked();
    // A sign stands exactly while the block can be bought.
    void UpdateBuySign();
    // A chest of the layout appears once the block is owned or buyable, once in the whole game.
    void UpdateExpansionChest();
    // The block's cells inside the grid whose surface is not None (u outer, v inner).
    std::vector<GridIndex> CandidateCells() const;
    // A new tile of the template named baseKey on the cell (scenery there gives way), saving the grid;
    // none when the cell holds another tile or the template or its configuration is missing.
    GridTile* TryPlace(std::string_view baseKey, GridIndex cell);
    GridTile* StoredTile(std::string_view key);

    StorageDictionary _storage;
    const Multipliers* _multipliers = nullptr;               // not owned
    IsometricGrid* _isometricGrid = nullptr;                  // not owned: the island's grid
    ExpansionCostManager* _expansionCostManager = nullptr;   // not owned: the game's
    bool _initiallyUnlocked = false;
    bool _automaticUnlock = false;
    std::int32_t _availableElements = 0;
    std::int32_t _u;
    std::int32_t _v;
    GridIndex _origin;
    GridSize _size;
    bool _canUnlock = false;
    bool _shouldPlaceChest = false;
    KorExpansions* _owner = nullptr;  // not owned
    engine::Handle<kor::BuySign> _buySign;  // tiles of the grid, none once destroyed
    engine::Handle<ExpansionChest> _chest;
};

}  // namespace kor
