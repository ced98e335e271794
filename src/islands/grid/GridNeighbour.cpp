/*
 * Finds an adjacent cell by testing the direction's flags and stepping each axis on its own.
 */
#include "islands/grid/GridNeighbour.h"

#include <cstdint>

namespace kor {

namespace {
bool Has(Direction set, Direction flag) { return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0; }
// Wrapping steps: an index at the integer limits never overflows.
std::int32_t Step(std::int32_t value, int by) {
    // Unsigned addition wraps where signed overflow would be undefined: -1 becomes 4294967295, and
    // 5 still steps to 4.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(by));
}
}  // namespace

GridIndex GetNeighbour(GridIndex index, Direction direction) {
    GridIndex next = index;
    if (Has(direction, Direction::NW)) next.u = Step(index.u, 1);
    else if (Has(direction, Direction::SE)) next.u = Step(index.u, -1);
    // Tested apart from u, so NW with NE takes (2, 3) to (3, 4).
    if (Has(direction, Direction::NE)) next.v = Step(index.v, 1);
    else if (Has(direction, Direction::SW)) next.v = Step(index.v, -1);
    return next;
}

}  // namespace kor
