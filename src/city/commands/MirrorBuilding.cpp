#include "city/commands/MirrorBuilding.h"

#include <utility>

#include "city/grid/CityGrid.h"

namespace kor {

MirrorBuilding::MirrorBuilding(CityGrid& grid, CommandServices services, const std::string& uniqueIdentifier)
    : MoveBuilding(grid, std::move(services), Flipped(grid, uniqueIdentifier)) {}

MoveBuilding::Request MirrorBuilding::Flipped(const CityGrid& grid, const std::string& uniqueIdentifier) {
    const TileRecord* record = grid.Find(uniqueIdentifier);
    // A lifted building has no place to be mirrored in: the query refuses the invalid anchor.
    if (record == nullptr || !record->Placed()) return Request{uniqueIdentifier, GridIndex::Invalid(), false};
    return Request{uniqueIdentifier, record->Anchor(), !record->Mirrored()};
}

}  // namespace kor
