// One land block of an island as the city model keeps it: where it lies (8 x 8 cells from (8 U, 8 V)),
// what the layout says of it (owned from the start, unlocked by itself beside owned land, a chest),
// whether the player owns it, whether it can be bought now, its price once fixed, and the anchors of
// its buy sign and its chest. Its stored state is its own dictionary of the island's "Expansions"
// storage: "Unlocked", "Price", "BuySignIndex", "ChestIndex", "PlacedChest".
//
// Owned by the island's land (CityLand), which makes every change to it; a block made alone (a price
// asked of a block without an island) keeps only its own state. Whether it can be bought now is not
// stored: the land works it out at every load. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "currency/Currencies.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/GridSize.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class CityGrid;

class LandBlock {
public:
    static constexpr std::string_view UnlockedKey = "Unlocked";
    static constexpr std::string_view PriceKey = "Price";
    static constexpr std::string_view BuySignIndexKey = "BuySignIndex";
    static constexpr std::string_view ChestIndexKey = "ChestIndex";
    static constexpr std::string_view PlacedChestKey = "PlacedChest";

    // What the island's layout says of a block.
    struct Definition {
        GridIndex index;  // in blocks
        bool initiallyUnlocked = false;
        bool automaticUnlock = false;
        bool hasChest = false;
    };

    // Counts the block's cells with a surface on the grid (none: no cell counts).
    LandBlock(StorageDictionary storage, Definition definition, GridSize size, const CityGrid* grid);

    std::int32_t U() const { return _definition.index.u; }
    std::int32_t V() const { return _definition.index.v; }
    GridIndex Index() const { return _definition.index; }
    // The block's first cell, (size.u U, size.v V).
    GridIndex Origin() const { return _origin; }
    GridSize Size() const { return _size; }
    const Definition& GetDefinition() const { return _definition; }
    // Cells of the block inside the grid whose surface is not None (water counts).
    std::int32_t AvailableElements() const { return _availableElements; }
    // The block's cells inside the grid (v outer, u inner); with `surfacedOnly`, only those with a
    // surface, u outer and v inner (the order signs and chests are tried in).
    std::vector<GridIndex> Cells(const CityGrid& grid, bool surfacedOnly) const;
    bool Contains(GridIndex cell) const;

    // ---- The stored state; a missing key (or a value of another kind) reads as its default. The
    // setters write silently (the land announces its changes).
    bool Unlocked() const;
    void SetUnlocked(bool unlocked) const { _storage.Set(UnlockedKey, unlocked); }
    std::optional<Currencies> StoredPrice() const;
    void SetPrice(const Currencies& price) const { _storage.Set(PriceKey, price.Serialize()); }
    std::optional<GridIndex> BuySignIndex() const { return IndexAt(BuySignIndexKey); }
    void SetBuySignIndex(std::optional<GridIndex> index) const { SetIndex(BuySignIndexKey, index); }
    std::optional<GridIndex> ChestIndex() const { return IndexAt(ChestIndexKey); }
    void SetChestIndex(std::optional<GridIndex> index) const { SetIndex(ChestIndexKey, index); }
    // Whether the block has had its chest (once in the whole game).
    bool PlacedChest() const;
    void SetPlacedChest(bool placed) const { _storage.Set(PlacedChestKey, placed); }
    const StorageDictionary& Storage() const { return _storage; }

    // Whether the block can be bought now (not stored).
    bool CanUnlock() const { return _canUnlock; }
    void SetCanUnlock(bool canUnlock) { _canUnlock = canUnlock; }

private:
    std::optional<GridIndex> IndexAt(std::string_view key) const;
    void SetIndex(std::string_view key, std::optional<GridIndex> index) const;

    StorageDictionary _storage;
    Definition _definition;
    GridSize _size;
    GridIndex _origin;
    std::int32_t _availableElements = 0;
    bool _canUnlock = false;
};

}  // namespace kor
