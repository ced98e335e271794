// The path of a road agent through one cell: the waypoints of the table entry for its turn (straight,
// U-turn, clockwise inner turn or counter-clockwise outer turn) towards the side it leaves by, in
// cell units inside the cell. The tables are built once per kind of path with their distances and
// shared by every path; a path keeps a reference to its entry.
#pragma once

#include <array>
#include <vector>

#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/GridPoint.h"
#include "islands/Direction.h"

namespace kor {

class RoadAgentPath {
public:
    struct Waypoint {
        Waypoint(GridPoint point, float rotation) : Point(point), Rotation(rotation) {}
        GridPoint Point;
        float Rotation;            // heading in degrees on the segment that starts here
        float DeltaDistance = 0;   // from the previous waypoint
        float TotalDistance = 0;   // from the first waypoint
    };
    using Waypoints = std::vector<Waypoint>;
    // One list per target direction: NE, SE, SW, NW.
    using Table = std::array<Waypoints, 4>;
    struct Tables {
        Table Straight, UTurn, InnerTurn, OuterTurn;
    };
    enum class Kind { Straight, UTurn, InnerTurn, OuterTurn };

    // The path entering with `originDirection` (the heading of entry; None: a fresh start) and
    // leaving towards `targetDirection`, through `tileOrigin`.
    RoadAgentPath(const Tables& tables, Direction originDirection, Direction targetDirection, GridIndex tileOrigin);

    // Which table a pair of directions takes; a pair that fits none is logged and goes straight.
    static Kind KindFor(Direction originDirection, Direction targetDirection);
    // Distances filled in along the list (used once per table entry).
    static void ComputeDistances(Waypoints& waypoints);

    float TotalDistance() const { return _totalDistance; }
    const Waypoints& GetWaypoints() const { return *_waypoints; }
    Direction OriginDirection() const { return _originDirection; }
    Direction TargetDirection() const { return _targetDirection; }
    GridIndex TileOrigin() const { return _tileOrigin; }

    // The waypoint a distance along the path falls after.
    std::size_t WaypointIndexAt(float distance) const;
    // The grid point at a distance along the path (the cell's index added).
    GridPoint PositionAt(float distance) const;
    // The heading at a distance: that of the waypoint it falls after; headings are not interpolated.
    float RotationAt(float distance) const;

private:
    GridIndex _tileOrigin;
    Direction _originDirection;
    Direction _targetDirection;
    const Waypoints* _waypoints;  // an entry of a shared table
    float _totalDistance = 0;
};

}  // namespace kor
