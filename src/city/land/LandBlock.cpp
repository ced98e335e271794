/*
 * Keeps a block's owned state, price and sign and chest anchors in its save entry, and works out
 * its cells from its index and size. The getters here read the storage on each call, so they
 * follow what the setters wrote. A missing entry, or one of another type, reads as not set.
 */
#include "city/land/LandBlock.h"

#include <utility>

#include "city/grid/CityGrid.h"

namespace kor {

namespace {

const StorageMap* MapAt(const StorageDictionary& storage, std::string_view key) {
    const StorageValue* value = storage.InternalDictionary()->Find(key);
    const StorageMapPtr* map = value != nullptr ? value->TryGet<StorageMapPtr>() : nullptr;
    return map != nullptr ? map->get() : nullptr;
}

}  // namespace

LandBlock::LandBlock(StorageDictionary storage, Definition definition, GridSize size, const CityGrid* grid)
    : _storage(std::move(storage)),
      _definition(definition),
      _size(size),
      _origin(definition.index.u * size.u, definition.index.v * size.v) {
    // Index (2,1) with size 8 by 8 gives origin (16,8). Cells needs both origin and size, so the
    // count is taken once they are set.
    if (grid != nullptr) _availableElements = static_cast<std::int32_t>(Cells(*grid, true).size());
}

std::vector<GridIndex> LandBlock::Cells(const CityGrid& grid, bool surfacedOnly) const {
    std::vector<GridIndex> cells;
    if (surfacedOnly) {
        // This walk has u outermost and the one below has v, so the two lists differ in order as
        // well as in content.
        for (std::int32_t u = _origin.u; u < _origin.u + _size.u; ++u)
            for (std::int32_t v = _origin.v; v < _origin.v + _size.v; ++v)
                if (grid.IsWithinBounds(u, v) && grid.Surface(GridIndex(u, v)) != SurfaceType::None) cells.emplace_back(u, v);
        return cells;
    }
    for (std::int32_t v = _origin.v; v < _origin.v + _size.v; ++v)
        for (std::int32_t u = _origin.u; u < _origin.u + _size.u; ++u)
            if (grid.IsWithinBounds(u, v)) cells.emplace_back(u, v);
    return cells;
}

bool LandBlock::Contains(GridIndex cell) const {
    // The far edges are excluded: from u 8 with width 8, cell 15 is inside and 16 belongs to the
    // next block.
    return cell.u >= _origin.u && cell.v >= _origin.v && cell.u < _origin.u + _size.u && cell.v < _origin.v + _size.v;
}

bool LandBlock::Unlocked() const {
    const StorageValue* value = _storage.InternalDictionary()->Find(UnlockedKey);
    return value != nullptr && value->TryCopy<bool>().value_or(false);
}

bool LandBlock::PlacedChest() const {
    const StorageValue* value = _storage.InternalDictionary()->Find(PlacedChestKey);
    return value != nullptr && value->TryCopy<bool>().value_or(false);
}

std::optional<Currencies> LandBlock::StoredPrice() const {
    const StorageMap* price = MapAt(_storage, PriceKey);
    if (price == nullptr) return std::nullopt;
    return Currencies(_storage.GetStorageDict(PriceKey));
}

std::optional<GridIndex> LandBlock::IndexAt(std::string_view key) const {
    if (MapAt(_storage, key) == nullptr) return std::nullopt;
    return GridIndex(_storage.GetStorageDict(key));
}

void LandBlock::SetIndex(std::string_view key, std::optional<GridIndex> index) const {
    if (index) {
        _storage.Set(key, index->Serialize());
    } else {
        // Removing the key, rather than storing a blank index, is what makes IndexAt report no
        // anchor.
        _storage.Remove(key);
    }
}

}  // namespace kor
