/*
 * Stores an island's cells as one flat list and reads them by u and v.
 */
#include "islands/setup/IslandSetup.h"

#include <stdexcept>

namespace kor {

IslandSetup::IslandSetup() = default;

IslandSetup::IslandSetup(kor::IslandId islandId, std::int32_t baseHappiness, GridSize size,
                         std::vector<SurfaceType> cells, std::vector<Expansion> expansions)
    : _island(islandId), _baseHappiness(baseHappiness), _size(size), _tiles(std::move(cells)),
      _expansions(std::move(expansions)) {
    // A negative side counts as 0. The list is filled up but not cut, so surplus cells stay.
    const std::size_t count = static_cast<std::size_t>(size.u > 0 ? size.u : 0) * (size.v > 0 ? size.v : 0);
    if (_tiles.size() < count) _tiles.resize(count, SurfaceType::None);
}

std::string IslandSetup::IslandName() const { return ToString(_island); }

SurfaceType IslandSetup::operator()(std::int32_t u, std::int32_t v) const {
    // This checks the flat position, not u and v apart: in a grid 10 wide, (10, 0) reads (0, 1).
    const std::int64_t position = static_cast<std::int64_t>(u) + static_cast<std::int64_t>(v) * _size.u;
    if (position < 0 || position >= static_cast<std::int64_t>(_tiles.size()))
        throw std::out_of_range("Index was outside the bounds of the array.");
    return _tiles[static_cast<std::size_t>(position)];
}

}  // namespace kor
