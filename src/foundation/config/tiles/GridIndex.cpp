/*
 * Builds cell indices from fractional points or stored entries, and writes them back as text or
 * storage. Serialize and the storage constructor share the same keys, so an index survives the
 * round trip.
 */
#include "foundation/config/tiles/GridIndex.h"

#include <cmath>

#include "foundation/config/tiles/GridPoint.h"

namespace kor {

namespace {
std::int32_t FloorToInt(float value) {
    // Double holds 2147483647 exactly; as a float that bound would round up to 2147483648 and let
    // an overflowing cast through.
    const double floored = std::floor(static_cast<double>(value));
    // Out-of-range and NaN inputs give no cell rather than undefined behaviour.
    if (!(floored >= -2147483648.0 && floored <= 2147483647.0)) return -1;
    return static_cast<std::int32_t>(floored);
}
}  // namespace

GridIndex::GridIndex(const GridPoint& point) : u(FloorToInt(point.U)), v(FloorToInt(point.V)) {}

// One missing key is enough to make the index invalid.
GridIndex::GridIndex(const StorageDictionary& storage)
    : u(storage.Get<std::int32_t>(UKey, -1)), v(storage.Get<std::int32_t>(VKey, -1)) {}

std::string GridIndex::ToString() const { return "(" + std::to_string(u) + "," + std::to_string(v) + ")"; }

StorageDictionary GridIndex::Serialize() const {
    StorageDictionary storage;
    storage.Set(UKey, u);
    storage.Set(VKey, v);
    return storage;
}

}  // namespace kor
