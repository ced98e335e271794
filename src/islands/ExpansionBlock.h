// One land block of 8 x 8 cells of an island: where it lies and whether the player owns it. The
// unlock state lives in the block's own dictionary of the island's "Expansions" storage.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/storage/StorageDictionary.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/GridSize.h"

namespace kor {

class ExpansionBlock {
public:
    static constexpr std::string_view UnlockedKey = "Unlocked";

    // index: the block's coordinates, counted in blocks.
    ExpansionBlock(StorageDictionary storage, GridIndex index, GridSize size);

    std::int32_t U() const { return _u; }
    std::int32_t V() const { return _v; }
    // The block's first cell, (8 U, 8 V).
    GridIndex Origin() const { return _origin; }
    GridSize Size() const { return _size; }

    // Read from and written to "Unlocked" (false when missing).
    bool Unlocked() const { return _storage.Get<bool>(UnlockedKey, false); }
    void SetUnlocked(bool unlocked) const { _storage.Set(UnlockedKey, unlocked); }

private:
    StorageDictionary _storage;
    std::int32_t _u;
    std::int32_t _v;
    GridIndex _origin;
    GridSize _size;
};

}  // namespace kor
