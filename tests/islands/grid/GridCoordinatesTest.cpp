// Grid coordinates: cell indices from points and storage, neighbours, text forms and hashes, the
// mapping between cells and positions of the grid's plane, the cell under a position at all four
// edges of the grid with and without clamping, and the depth-sorting rule.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/Harness.h"
#include "islands/IslandsTestSupport.h"
#include "islands/grid/GridElement.h"
#include "foundation/config/tiles/GridIndex.h"
#include "islands/grid/GridNeighbour.h"
#include "foundation/config/tiles/GridPoint.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/GridTile.h"

namespace kor {
namespace {

// Each expectation pins one conversion rule. Cells are taken by rounding down rather than towards
// zero, so -0.5 becomes -1 and a point just before the grid is invalid instead of landing in cell
// 0.
TEST(GridCoordinatesTest, IndicesPointsAndSizes) {
    EXPECT_EQ(GridIndex(GridPoint(-0.5f, 2.7f)), GridIndex(-1, 2));
    EXPECT_TRUE(GridIndex(GridPoint(-0.5f, 2.7f)).IsInvalid());
    EXPECT_EQ(GridIndex(GridPoint(3.99f, 0)), GridIndex(3, 0));
    // NaN and values beyond 32 bits have no defined integer conversion in C++, so they must be
    // caught before the cast and give an invalid index.
    EXPECT_TRUE(GridIndex(GridPoint(NAN, 1)).IsInvalid());
    EXPECT_TRUE(GridIndex(GridPoint(1e20f, 1)).IsInvalid());

    // A stored index with one coordinate missing reads that coordinate as -1, which makes the
    // whole index invalid rather than pointing at row 0.
    StorageDictionary onlyU;
    onlyU.Set(GridIndex::UKey, std::int32_t{4});
    EXPECT_EQ(GridIndex(onlyU), GridIndex(4, -1));
    EXPECT_TRUE(GridIndex(onlyU).IsInvalid());
    EXPECT_EQ(GridIndex(GridIndex(12, 7).Serialize()), GridIndex(12, 7));

    const GridIndex at(5, 5);
    // NW and SE step along u by +1 and -1, NE and SW step along v by +1 and -1.
    EXPECT_EQ(GetNeighbour(at, Direction::None), at);
    EXPECT_EQ(GetNeighbour(at, Direction::NW), GridIndex(6, 5));
    EXPECT_EQ(GetNeighbour(at, Direction::SE), GridIndex(4, 5));
    EXPECT_EQ(GetNeighbour(at, Direction::NE), GridIndex(5, 6));
    EXPECT_EQ(GetNeighbour(at, Direction::SW), GridIndex(5, 4));
    // Opposite directions in a combined value do not cancel: the positive step wins, so NW_SE
    // moves u to 6, and all four together move to (6,6).
    EXPECT_EQ(GetNeighbour(at, Direction::NW_SE), GridIndex(6, 5));
    EXPECT_EQ(GetNeighbour(at, Direction::NW_SW_SE_NE), GridIndex(6, 6));

    EXPECT_EQ(GridIndex(3, 12).ToString(), "(3,12)");
    EXPECT_EQ(GridPoint(1.5f, 2).ToString(), "(1.5, 2)");
    EXPECT_EQ(GridSize(2, 3).ToString(), "(2x3)");
    // Different indices may share a hash, so hashed lookups have to rely on equality as well.
    EXPECT_EQ(GridIndex(1000, 0).GetHashCode(), GridIndex(0, 1).GetHashCode());
    EXPECT_NE(GridIndex(1000, 0), GridIndex(0, 1));

    // A zero vector has no direction and stays zero instead of dividing by its zero length.
    EXPECT_EQ(GridPoint(0, 0).Normalized(), GridPoint(0, 0));
    const GridPoint unit = GridPoint(3, 4).Normalized();
    // The result is slightly shorter than a true unit vector, hence the strict bound followed by a
    // tolerance.
    EXPECT_LT(unit.U, 0.6f);
    EXPECT_NEAR(unit.U, 0.6f, 1e-4f);
    EXPECT_LT(unit.V, 0.8f);
    EXPECT_FLOAT_EQ(GridPoint(0, 0).DistanceTo(GridPoint(3, 4)), 5);
    // The factor is clamped to 1; extrapolating by 1.5 would have given (3,6).
    EXPECT_EQ(GridPoint::Lerp(GridPoint(0, 0), GridPoint(2, 4), 1.5f), GridPoint(2, 4));
    EXPECT_EQ(GridIndex(1, 2) + GridPoint(0.5f, 0.5f), GridPoint(1.5f, 2.5f));
}

TEST(GridCoordinatesTest, PositionsOfCellsAndPoints) {
    // The cases follow x = 50 * (u - v) and y = -25 * (u + v): (3,2) gives 50 * 1 = 50 and -25 * 5
    // = -125.
    struct Case {
        GridIndex index;
        float x, y;
    } cases[] = {{{0, 0}, 0, 0}, {{1, 0}, 50, -25}, {{0, 1}, -50, -25}, {{3, 2}, 50, -125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index.ToString());
        const engine::Vector2 position = IsometricGrid::PositionForGridIndex(c.index);
        EXPECT_FLOAT_EQ(position.x, c.x);
        EXPECT_FLOAT_EQ(position.y, c.y);
        const GridPoint back = IsometricGrid::GridPointForPosition(position);
        EXPECT_FLOAT_EQ(back.U, static_cast<float>(c.index.u));
        EXPECT_FLOAT_EQ(back.V, static_cast<float>(c.index.v));
        // The origin is the bottom corner: the position of (u + 1, v + 1).
        const engine::Vector2 origin = IsometricGrid::OriginOf(c.index);
        const engine::Vector2 corner = IsometricGrid::PositionForGridPoint(GridPoint(c.index) + GridPoint::One());
        EXPECT_FLOAT_EQ(origin.x, corner.x);
        EXPECT_FLOAT_EQ(origin.y, corner.y);
        // One step along both axes cancels out in x and adds -25 twice in y.
        EXPECT_FLOAT_EQ(origin.y, c.y - 50);
    }
}

TEST(GridCoordinatesTest, TheCellUnderAPositionAtEveryEdge) {
    // The sides differ so that swapped u and v limits would show, and the grid stands away from
    // zero so that its position has to be subtracted.
    const GridSize size(10, 6);
    const engine::Vector3 grid{100, 200, 0};
    // The centre of a cell's diamond in island coordinates.
    auto centre = [&](float u, float v) {
        // Aiming half a cell in keeps float rounding from tipping the point into a neighbouring
        // cell. Cell (0,0) gives (0,-25), which is (100,175) once the grid's position is added.
        const engine::Vector2 p = IsometricGrid::PositionForGridPoint(GridPoint(u + 0.5f, v + 0.5f));
        return engine::Vector3{grid.x + p.x, grid.y + p.y, 0};
    };
    // Clamping moves each coordinate to its nearest edge. Without it the axes differ: a v outside
    // the grid gives Invalid, while a u outside gives column 0 on either side, so u = 13 becomes 0
    // and not 9.
    struct Case {
        const char* where;
        float u, v;
        GridIndex clamped, unclamped;
    } cases[] = {
        {"inside", 4, 3, {4, 3}, {4, 3}},
        {"corner (0,0)", 0, 0, {0, 0}, {0, 0}},
        {"far corner", 9, 5, {9, 5}, {9, 5}},
        {"before u = 0", -2, 3, {0, 3}, {0, 3}},
        {"past the last u", 13, 3, {9, 3}, {0, 3}},
        {"before v = 0", 4, -2, {4, 0}, GridIndex::Invalid()},
        {"past the last v", 4, 8, {4, 5}, GridIndex::Invalid()},
        {"outside both", -3, 9, {0, 5}, GridIndex::Invalid()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(IsometricGrid::ConvertIslandCoordinateToGridIndex(grid, size, centre(c.u, c.v), true), c.clamped);
        EXPECT_EQ(IsometricGrid::ConvertIslandCoordinateToGridIndex(grid, size, centre(c.u, c.v), false), c.unclamped);
    }
    // Far away and not a number: still an index, never an overflow.
    EXPECT_EQ(IsometricGrid::ConvertIslandCoordinateToGridIndex(grid, size, {1e30f, -1e30f, 0}, false),
              GridIndex::Invalid());
    // With clamping, NaN still has to yield a cell of the grid, here the first one.
    EXPECT_EQ(IsometricGrid::ConvertIslandCoordinateToGridIndex(grid, size, {NAN, 0, 0}, true), GridIndex(0, 0));
}

TEST(GridCoordinatesTest, SortingOrdersFollowTheAnchorAndTheWidthAlongU) {
    // The values follow 10 * (u + v - size.u): 10 * (5 + 5 - 2) = 80. A wider tile therefore sorts
    // lower than a narrow one at the same anchor.
    EXPECT_EQ(GridTile::GetSortingOrder(GridIndex(5, 5), GridSize(2, 1)), 80);
    EXPECT_EQ(GridTile::GetSortingOrder(GridIndex(5, 5), GridSize(2, 7)), 80);  // size.v does not count
    // Each coordinate is cut to a whole number before the sum: 5 + 5 - 1 gives 90, whereas cutting
    // 11.1 afterwards would give 100.
    EXPECT_EQ(GridTile::GetSortingOrder(GridPoint(5.9f, 5.2f), GridSize::One()), 90);
    EXPECT_EQ(GridTile::GetSortingOrder(GridPoint(-0.5f, 3.5f), GridSize::One()), 20);  // truncated towards 0
}

TEST(GridCoordinatesTest, CellsReportOnlyChanges) {
    // Declared before the fixture, so it is destroyed after it.
    engine::testing::Harness harness;
    testing::GridFixture fixture;
    IsometricGrid& grid = fixture.MakeGrid();
    GridElement& cell = grid(2, 3);
    EXPECT_EQ(cell.Type(), SurfaceType::Grass);
    int events = 0;
    cell.UnlockedChangedEvent += GridElement::UnlockedChangedEventHandler([&](bool) { ++events; });
    // The cell starts locked, so this sets the value it already has and must not raise the event.
    cell.SetUnlocked(false);
    EXPECT_EQ(events, 0);
    cell.SetUnlocked(true);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(cell.Unlocked());
    // The cell's land is the city model's.
    EXPECT_TRUE(grid.Model().Unlocked(GridIndex(2, 3)));
    // Unlocking affects this one cell and not its neighbour along u.
    EXPECT_FALSE(grid.Model().Unlocked(GridIndex(3, 3)));
    EXPECT_EQ(cell.Color(), engine::Color::Clear());
    // The origin is the position of (3,4): 50 * (3 - 4) = -50 and -25 * (3 + 4) = -175.
    EXPECT_FLOAT_EQ(cell.Origin().x, -50);
    EXPECT_FLOAT_EQ(cell.Origin().y, -175);
}

}  // namespace
}  // namespace kor
