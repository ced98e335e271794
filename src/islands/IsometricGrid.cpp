/*
 * Holds the placed tiles in two forms: each footprint cell in _elements points at its tile, and
 * _tiles keys the tile by its anchor alone. AddTileAt and RemoveAtIndex change both and raise
 * their event last, so listeners see the finished state. Initialize must run first, as it creates
 * the cells.
 */
#include "islands/IsometricGrid.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace kor {

void IsometricGrid::Initialize(const IslandSetup& islandSetup) {
    _size = islandSetup.Size();
    // Ends the life of the old cells, so pointers from GridTile::Element must not be kept across
    // this call.
    _elements.clear();
    _tiles.clear();
    if (_size.u <= 0 || _size.v <= 0) return;
    _elements.reserve(static_cast<std::size_t>(_size.u) * static_cast<std::size_t>(_size.v));
    // Rows of u follow each other by v, the order operator() relies on: with a width of 10, cell
    // (3, 2) is element 23.
    for (std::int32_t v = 0; v < _size.v; ++v)
        for (std::int32_t u = 0; u < _size.u; ++u) _elements.emplace_back(this, GridIndex(u, v), islandSetup(u, v));
}

GridElement& IsometricGrid::operator()(std::int32_t u, std::int32_t v) {
    if (!IsWithinBounds(u, v)) throw std::out_of_range("Grid cell " + GridIndex(u, v).ToString() + " is outside the grid");
    return _elements[static_cast<std::size_t>(u) + static_cast<std::size_t>(v) * static_cast<std::size_t>(_size.u)];
}

const GridElement& IsometricGrid::operator()(std::int32_t u, std::int32_t v) const {
    return const_cast<IsometricGrid&>(*this)(u, v);
}

bool IsometricGrid::IsWithinBounds(GridIndex index, GridSize size) const {
    if (size.u <= 0 || size.v <= 0) return true;
    // Two opposite corners settle it: a 2 x 3 footprint at (5, 5) reaches back to (4, 3).
    return IsWithinBounds(index) && IsWithinBounds(index.u - size.u + 1, index.v - size.v + 1);
}

void IsometricGrid::SetFootprint(GridIndex index, GridSize size, GridTile* tile) {
    for (std::int32_t j = 0; j < size.v; ++j)
        for (std::int32_t i = 0; i < size.u; ++i)
            if (IsWithinBounds(index.u - i, index.v - j)) (*this)(index.u - i, index.v - j).SetTile(tile);
}

void IsometricGrid::AddTileAt(GridTile& tile, GridIndex index) {
    const GridSize size = tile.Properties() != nullptr ? tile.Properties()->Size() : GridSize::One();
    if (!IsWithinBounds(index, size)) {
        engine::Log::Warning("Index '" + index.ToString() + "' for '" + tile.Name() + "' is out of bounds");
        return;
    }
    SetFootprint(index, size, &tile);
    _tiles[index] = &tile;
    tile._isometricGrid = this;
    tile.SetIndex(index);
    GridTileAddedEvent.Invoke(&tile);
}

// The size must match the placed footprint; a smaller one leaves cells pointing at a forgotten
// tile.
void IsometricGrid::RemoveAtIndex(GridIndex index, GridSize size) {
    auto found = _tiles.find(index);
    if (found == _tiles.end()) {
        engine::Log::Warning("Tile does not exist at " + index.ToString() + ".");
        return;
    }
    // Read before the erase, which invalidates the iterator; the event still needs the tile.
    GridTile* tile = found->second;
    SetFootprint(index, size, nullptr);
    _tiles.erase(found);
    GridTileRemovedEvent.Invoke(tile);
}

GridTile* IsometricGrid::GetTileAt(GridIndex index) const {
    if (!IsWithinBounds(index)) return nullptr;
    return (*this)[index].Tile();
}

std::vector<const IStatisticsTile*> IsometricGrid::StatisticsTiles() const {
    std::vector<const IStatisticsTile*> tiles;
    for (std::int32_t v = 0; v < _size.v; ++v) {
        for (std::int32_t u = 0; u < _size.u; ++u) {
            const GridTile* tile = (*this)(u, v).Tile();
            // A tile is listed only at its anchor, so a large one appears once.
            if (tile != nullptr && tile->Index() == GridIndex(u, v)) tiles.push_back(tile);
        }
    }
    return tiles;
}

}  // namespace kor
